// SPDX-License-Identifier: GPL-3.0-or-later
// The local server answers from Qt's loop, which the tests turn while the converter's web waits.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
