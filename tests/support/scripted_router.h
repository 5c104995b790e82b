// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A routing host played by a test: the online commands' web and port at once. Every OSRM "route"
// request's point list is kept, and each is answered with legs of one distance and duration, or
// not at all while `answering` is off.
#include <string>
#include <vector>

#include "commands/online_runs.h"

namespace wayloom::test {

class ScriptedRouter final : public WebFetch, public OnlinePort {
public:
    ScriptedRouter(int legMetres, int legSeconds) : legMetres_(legMetres), legSeconds_(legSeconds) {}

    std::vector<std::string> asked;  // "lng,lat;lng,lat..."
    bool answering = true;

    WebFetch& web() override { return *this; }
    FetchResult fetch(const FetchRequest& request) override {
        const std::size_t from = request.url.find("driving/") + 8;
        const std::string list = request.url.substr(from, request.url.find('?') - from);
        asked.push_back(list);
        if (!answering) return {};
        const std::string leg =
            R"({"distance":)" + std::to_string(legMetres_) + R"(,"duration":)" + std::to_string(legSeconds_) + "}";
        std::string legs;
        for (const char c : list)
            if (c == ';') legs += (legs.empty() ? "" : ",") + leg;
        return {FetchStatus::Ok, R"({"code":"Ok","routes":[{"legs":[)" + legs + "]}]}", 0};
    }

private:
    int legMetres_;
    int legSeconds_;
};

}  // namespace wayloom::test
