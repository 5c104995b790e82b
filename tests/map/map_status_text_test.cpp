// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "map/map_status_text.h"

namespace wayloom {
namespace {

TEST(MapStatusText, LinksShowWhatTheyDoAndOtherTextsShowAsTheyAre) {
    const struct {
        std::u16string text;
        std::optional<std::u16string> shown;
    } cases[] = {
        {u"javascript:OnDelete(3)", u"Borra los datos del ITN del marcador de información"},
        {u"javascript:OnShowPrev(2)", u"Mostrar la ubicación anterior del ITN"},
        {u"javascript:OnLsAdd(1)", u"Añade los datos identificados del ITN del marcador de información"},
        {u"javascript:void(0)", std::nullopt},
        {u"javascript:ondelete(3)", u"javascript:ondelete(3)"},
        {u"https://www.openstreetmap.org/copyright", u"https://www.openstreetmap.org/copyright"},
        {u"", std::nullopt},
    };
    for (const auto& c : cases) {
        unsigned ready = 0;
        EXPECT_EQ(MapStatusText(c.text, ready), c.shown) << ToUtf8(c.text);
    }
}

TEST(MapStatusText, EveryEighthListoRemindsOfTheMapKeys) {
    unsigned ready = 0;
    for (int i = 1; i < 8; ++i) EXPECT_EQ(MapStatusText(u"Listo", ready), std::nullopt) << i;
    EXPECT_EQ(MapStatusText(u"Listo", ready),
              u"Listo  (Shift: Ocultar Ventana de Info, Ctrl+Clic: Chasquear a Carretera/Ruta)");
}

}  // namespace
}  // namespace wayloom
