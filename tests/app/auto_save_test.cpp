// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/auto_save.h"

#include <gtest/gtest.h>

#include "support/rows.h"

namespace wayloom {
namespace {

class AutoSaveTest : public ::testing::Test {
protected:
    void AddRow() { test::AddRow(session.document, {u"Parada"}); }
    bool Run() {
        return RunAutoSave(
            session,
            [&] {
                // Save as the file commands run it; records what it would have done.
                routes.push_back(ChooseSaveRoute(session));
                autoSavingSeen = session.document.autoSaving;
            },
            [&] {
                ++recoveryCopies;
                autoSavingSeen = session.document.autoSaving;
            });
    }

    Session session;
    std::vector<SaveRoute> routes;
    int recoveryCopies = 0;
    bool autoSavingSeen = false;
};

TEST_F(AutoSaveTest, OnlyAFileThatLosesNothingIsWrittenBack) {
    const struct {
        const char* what;
        const char16_t* path;
        FileKind kind;
        bool unkept;
        AutoSaveTarget target;
    } cases[] = {
        {"untitled", u"", FileKind::Itn, false, AutoSaveTarget::RecoveryCopy},
        {"gpi, read only", u"/tmp/puntos.gpi", FileKind::Gpi, false, AutoSaveTarget::RecoveryCopy},
        {"gpx with tracks", u"/tmp/viaje.gpx", FileKind::Gpx, true, AutoSaveTarget::RecoveryCopy},
        {"plain gpx", u"/tmp/puntos.gpx", FileKind::Gpx, false, AutoSaveTarget::File},
        {"itn", u"/tmp/ruta.itn", FileKind::Itn, false, AutoSaveTarget::File},
    };
    AddRow();
    for (const auto& c : cases) {
        session.document.takeFile(c.path, session.document.fileTitle(), c.kind);
        session.document.setFileHoldsUnkeptData(c.unkept);
        session.document.markUnlikeFile();
        routes.clear();
        recoveryCopies = 0;
        EXPECT_EQ(ChooseAutoSaveTarget(session), c.target) << c.what;
        EXPECT_TRUE(Run()) << c.what;
        const bool toFile = c.target == AutoSaveTarget::File;
        EXPECT_EQ(routes, toFile ? std::vector<SaveRoute>{SaveRoute::InPlace} : std::vector<SaveRoute>{}) << c.what;
        EXPECT_EQ(recoveryCopies, toFile ? 0 : 1) << c.what;
        EXPECT_TRUE(autoSavingSeen) << c.what;
        EXPECT_FALSE(session.document.autoSaving) << c.what;
    }
    // By hand, an untitled itinerary's save asks for a name; an automatic one never would.
    session.document.takeFile(u"", session.document.fileTitle(), session.document.fileKind());
    EXPECT_EQ(ChooseSaveRoute(session), SaveRoute::SaveAs);
    session.document.autoSaving = true;
    EXPECT_EQ(ChooseSaveRoute(session), SaveRoute::Nothing);
}

TEST_F(AutoSaveTest, RunsOnlyWithChangesRowsAndNoSaveRunning) {
    session.document.takeFile(u"/tmp/ruta.itn", session.document.fileTitle(), session.document.fileKind());
    session.document.markUnlikeFile();
    EXPECT_FALSE(Run());  // no rows
    AddRow();
    session.document.markSaved();
    EXPECT_FALSE(Run());
    session.document.markUnlikeFile();
    session.document.autoSaving = true;  // e.g. folder conversion holds it
    EXPECT_FALSE(Run());
    EXPECT_TRUE(routes.empty());
    EXPECT_EQ(recoveryCopies, 0);
}

}  // namespace
}  // namespace wayloom
