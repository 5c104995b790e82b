// SPDX-License-Identifier: GPL-3.0-or-later
// The merge and clear dialogs as a script fills them: what enables "Aceptar", and a script that
// never waits on a dialog it cannot finish.
#include <gtest/gtest.h>

#include "batch_fixture.h"

namespace wayloom {
namespace {

using test::BatchTest;

TEST_F(BatchTest, MergeAndClearDialogsEnableAcceptOnlyForWhatTheyCanDo) {
    folder.write("ruta.itn", "100000|200000|12 Casa|2|\r\n-370380|4041680|Madrid 7|2|\r\n");
    EXPECT_EQ(Run("open ruta.itn\nselect none\n"
                  "command 1013\n"                                          // nothing queued
                  "fill 6002 5050=Texto 5052=Texto press=1\ncommand 1013\n"  // no name side
                  "fill 6002 5050=1 5051=1a press=1\ncommand 1013\n"        // a serial of digits only
                  "fill 6002 5050=Texto \"5051=  \" press=1\ncommand 1013\n" // a blank text
                  "fill 6002 5050=Nombre 5051=x press=1\ncommand 1013\n"    // the name's box is disabled
                  "fill 6003 press=1\ncommand 1016\n"                       // nothing checked
                  "fill 6002 5050=Nombre 5052=Serial 5053=7 press=1\ncommand 1013\n"
                  "fill 6003 5101=1 press=1\ncommand 1016\n"
                  "fill 6003 5100=1 5102=1 press=2\ncommand 1016\n"         // cancelled: nothing changes
                  "fill 6002 5050=Texto \"5051=@ \" press=1\ncommand 1013\n"
                  "dump\n"),
              "dialog: Abrir\n"
              "error: no fill queued for dialog 6002\n"
              "error: button 1 is disabled\n"
              "error: button 1 is disabled\n"
              "error: button 1 is disabled\n"
              "error: control 5051 is disabled\n"
              "error: button 1 is disabled\n"
              "0\t@ 12 Casa\t1.00000\t2.00000\t2\t1\t\t-\n"
              "1\t@ Madrid\t-3.70380\t40.41680\t2\t2\t4302.8  km\t-\n");
}

}  // namespace
}  // namespace wayloom
