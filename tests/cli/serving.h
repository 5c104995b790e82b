// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that waits on the local server (a fetch, a run of the converter) goes on a thread of its own
// while this one turns Qt's loop, where the server answers.
#include <QCoreApplication>
#include <chrono>
#include <future>

namespace wayloom::test {

template <class Work>
auto WhileServing(Work work) {
    std::future<decltype(work())> done = std::async(std::launch::async, std::move(work));
    while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done.get();
}

}  // namespace wayloom::test
