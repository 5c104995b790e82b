// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/address_lookup.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "support/scripted_ui.h"
#include "base/text_codec.h"
#include "online/address_answer.h"
#include "support/rows.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Names;

std::string Xml(const std::string& address) {
    return "<GeocodeResponse><status>OK</status><result><formatted_address>" + address +
           "</formatted_address></result></GeocodeResponse>";
}
std::string Status(const std::string& status) { return "<GeocodeResponse><status>" + status + "</status></GeocodeResponse>"; }

TEST(AddressAnswer, GoogleXmlAndNominatimJsonBecomeOneOutcome) {
    const struct {
        bool nominatim;
        std::string body;
        GeocodeOutcome outcome;
        std::u16string address;
    } cases[] = {
        {false, Xml("Calle Nueva 2, 28001 Madrid, Espa\xC3\xB1" "a"), GeocodeOutcome::Address, u"Calle Nueva 2, 28001 Madrid"},
        {false, Xml("  Rue 1, Paris, France "), GeocodeOutcome::Address, u"Rue 1, Paris, France"},
        {false, Xml("Gran V\xC3\xAD" "a 1, Madrid, Spain"), GeocodeOutcome::Address, u"Gran V\u00EDa 1, Madrid"},
        {false, Xml("No. 5, Zhongshan Rd, Taipei, Spain"), GeocodeOutcome::Address, u"No. 5, Zhongshan Rd, Taipei, Spain"},
        {false, Xml("Calle, Espa\xC3\xB1" "a, Madrid"), GeocodeOutcome::Address, u"Calle, Espa\u00F1a, Madrid"},
        {false, "<STATUS>ok</STATUS><FORMATTED_ADDRESS>Plaza 1, ESPA\xC3\x91" "A</FORMATTED_ADDRESS>", GeocodeOutcome::Address, u"Plaza 1"},
        {false, "<status>OK</status><formatted_address>cut off", GeocodeOutcome::NoAddress, u""},
        {false, Status("ZERO_RESULTS"), GeocodeOutcome::NoAddress, u""},
        {false, Status("over_query_limit"), GeocodeOutcome::AskAgain, u""},
        {false, Status("REQUEST_DENIED"), GeocodeOutcome::Denied, u""},
        {false, Status("INVALID_REQUEST"), GeocodeOutcome::Failed, u""},
        {false, "<html>502 Bad Gateway</html>", GeocodeOutcome::Failed, u""},
        {true, R"({"place_id":1,"display_name":"Calle Mayor, 1, Madrid, Espa\u00f1a"})", GeocodeOutcome::Address, u"Calle Mayor, 1, Madrid"},
        {true, R"({"error":"Unable to geocode"})", GeocodeOutcome::NoAddress, u""},
        {true, R"({"display_name":"Calle Mayor, 1, Mad)", GeocodeOutcome::Failed, u""},
        {true, "<html>429 Too Many Requests</html>", GeocodeOutcome::Failed, u""},
    };
    for (const auto& c : cases) {
        const GeocodeAnswer answer = c.nominatim ? ReadNominatimReverse(c.body) : ReadGoogleGeocode(c.body);
        EXPECT_EQ(answer.outcome, c.outcome) << c.body;
        EXPECT_EQ(answer.address, c.address) << c.body;
    }
}

TEST(AddressAnswer, AddressPartOfAName) {
    EXPECT_EQ(WithAddress(u"Casa@Calle Vieja 1, Madrid", u"Calle Nueva 2, 28001 Madrid"), u"Casa@Calle Nueva 2, 28001 Madrid");
    EXPECT_EQ(WithAddress(u"a@b@c", u"X"), u"a@b@X");
    const std::u16string long250(250, u'n');
    EXPECT_EQ(WithAddress(long250, u"Calle Larga 123"), long250 + u"@Call");
    EXPECT_EQ(WithoutAddress(u"Casa@Calle"), u"Casa");
    EXPECT_EQ(WithoutAddress(u"@"), u"@");
    EXPECT_EQ(WithoutAddress(u"Casa"), u"Casa");
}

// Answers each request from a queue and records the addresses asked.
class QueuedWeb final : public WebFetch {
public:
    std::deque<FetchResult> answers;
    std::vector<std::string> asked;
    FetchResult fetch(const FetchRequest& request) override {
        asked.push_back(request.url);
        if (answers.empty()) return {FetchStatus::NoConnection, {}, 0};
        FetchResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void body(const std::string& text) { answers.push_back({FetchStatus::Ok, text, text.size()}); }
};

struct LookupFixture : ::testing::Test {
    test::ScriptedUi ui;
    Document document;
    QueuedWeb web;
    OnlineServices services;
    AddressCache cache;
    RequestSpacing spacing{std::chrono::milliseconds(0)};
    LookupFixture() {
        document.attachPorts({.ui = &ui});
        services.addressProvider = AddressProvider::Google;
    }
    void run() { LookUpAddresses(document, {web, services, cache, spacing}); }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }
};

TEST_F(LookupFixture, AllRowsSkipNamesWithAddressesSelectedRowsReplaceThem) {
    AddRows(document, {{u"Casa", u"-3.70000", u"40.41000"}, {u"Tienda@Vieja", u"-3.71000", u"40.42000"}, {u"Sin", u"", u"40.0"}});
    web.body(Xml("Calle Nueva 2, 28001 Madrid, Espa\xC3\xB1" "a"));
    run();
    EXPECT_EQ(Names(document.table), u"Casa@Calle Nueva 2, 28001 Madrid,Tienda@Vieja,Sin");
    ASSERT_EQ(web.asked.size(), 1u);
    EXPECT_NE(web.asked[0].find("maps/api/geocode/xml?latlng=40.41000,-3.70000&sensor=false"), std::string::npos);

    document.table.setSelected(1, true);
    document.table.setSelected(2, true);
    web.body(Xml("Calle Otra 3"));
    run();
    EXPECT_EQ(Names(document.table), u"Casa@Calle Nueva 2, 28001 Madrid,Tienda@Calle Otra 3,Sin");
    EXPECT_TRUE(messages().empty());
    // Both lookups are undone one step each.
    Undo(document);
    EXPECT_EQ(Names(document.table), u"Casa@Calle Nueva 2, 28001 Madrid,Tienda@Vieja,Sin");
}

TEST_F(LookupFixture, StatusesEndOrRetryTheLookupWithTheirMessages) {
    const struct {
        std::vector<FetchResult> answers;
        std::u16string names;
        std::vector<std::string> messages;
    } cases[] = {
        {{{FetchStatus::Ok, Status("OVER_QUERY_LIMIT"), 1}, {FetchStatus::Ok, Xml("A"), 1}, {FetchStatus::Ok, Status("ZERO_RESULTS"), 1}},
         u"a@A,b", {}},
        {{{FetchStatus::Ok, Status("REQUEST_DENIED"), 1}}, u"a,b@x",
         {"No se puede utilizar el servicio de consulta\n\nPor favor vuelva a intentar m\xC3\xA1s tarde"}},
        {{{FetchStatus::Ok, Xml("A"), 1}, {FetchStatus::Empty, "", 0}}, u"a@A,b@x", {"No se puede consultar la informaci\xC3\xB3n de direcciones"}},
        {{{FetchStatus::NoConnection, "", 0}}, u"a,b@x", {"No se puede conectar a Google Maps"}},
        {{{FetchStatus::Ok, Status("UNKNOWN_ERROR"), 1}}, u"a,b@x", {"No se puede consultar la informaci\xC3\xB3n de direcciones"}},
        {{{FetchStatus::Cancelled, "", 0}}, u"a,b@x", {}},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        document.table.clear();
        AddRows(document, {{u"a", u"1.0", u"2.0", MarkDestination, true}, {u"b@x", u"1.5", u"2.5", MarkDestination, true}});
        web.answers.assign(c.answers.begin(), c.answers.end());
        run();
        EXPECT_EQ(Names(document.table), c.names);
        EXPECT_EQ(messages(), c.messages);
    }
}

// The failure names the service that was asked.
TEST_F(LookupFixture, NoConnectionNamesTheServiceAsked) {
    for (const auto& [provider, message] :
         {std::pair{AddressProvider::Nominatim, "No se puede conectar al servicio de direcciones Nominatim (OpenStreetMap)"},
          std::pair{AddressProvider::Google, "No se puede conectar a Google Maps"}}) {
        ui.messages.clear();
        document.table.clear();
        AddRows(document, {{u"a", u"1.0", u"2.0"}});
        services.addressProvider = provider;
        run();
        EXPECT_EQ(messages(), std::vector<std::string>{message});
        EXPECT_EQ(Names(document.table), u"a");
    }
}

TEST_F(LookupFixture, EscapeAfterThreeRowsKeepsThemAsOneStep) {
    AddRows(document, 10, {u"r", u"1.0", u"2.0"}, test::Recorded::No);
    for (int i = 0; i < 10; ++i) web.body(Xml("Dir"));
    ui.escapeAfterPumps = 3;
    run();
    EXPECT_EQ(Names(document.table), u"r@Dir,r@Dir,r@Dir,r,r,r,r,r,r,r");
    EXPECT_TRUE(messages().empty());
    Undo(document);
    EXPECT_EQ(Names(document.table), u"r,r,r,r,r,r,r,r,r,r");
}

TEST_F(LookupFixture, NominatimAnswersAreKeptOnDiskAndNotAskedTwice) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "wayloom-address-cache-test.txt";
    std::filesystem::remove(file);
    services.addressProvider = AddressProvider::Nominatim;
    services.nominatim = "http://127.0.0.1:1/";
    AddRows(document, {{u"a", u"-3.70000", u"40.41000"}, {u"b", u"2.0", u"41.0"}, {u"c", u"-3.70000", u"40.41000"}});
    {
        AddressCache kept(file);
        web.body(R"({"display_name":"Calle Mayor, Madrid, España"})");
        web.body(R"({"error":"Unable to geocode"})");
        LookUpAddresses(document, {web, services, kept, spacing});
    }
    EXPECT_EQ(Names(document.table), u"a@Calle Mayor, Madrid,b,c@Calle Mayor, Madrid");
    ASSERT_EQ(web.asked.size(), 2u);
    EXPECT_EQ(web.asked[0], "http://127.0.0.1:1/reverse?format=jsonv2&zoom=18&addressdetails=0&accept-language=es&lat=40.41000&lon=-3.70000");

    // A later run reads the file: nothing is asked.
    document.table.clear();
    AddRows(document, {{u"x", u"2.0", u"41.0"}, {u"y", u"-3.70000", u"40.41000"}});
    AddressCache reread(file);
    LookUpAddresses(document, {web, services, reread, spacing});
    EXPECT_EQ(Names(document.table), u"x,y@Calle Mayor, Madrid");
    EXPECT_EQ(web.asked.size(), 2u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace wayloom
