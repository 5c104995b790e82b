// SPDX-License-Identifier: GPL-3.0-or-later
// "Auto Ruta" through its dialog in the batch mode: the choices filled in, the order worked out
// while the script waits for the program to be idle.
#include <gtest/gtest.h>

#include "batch_fixture.h"

namespace wayloom {
namespace {

using test::BatchTest;

TEST_F(BatchTest, AutoRouteThroughItsDialogOrdersTheEntriesOnceTheProgramIsIdle) {
    // Along a line, out of order: one way from the first entry by straight-line distances.
    folder.write("ruta.itn", "0|0|A|2|\r\n200000|0|C|2|\r\n100000|0|B|2|\r\n300000|0|D|2|\r\n");
    EXPECT_EQ(Run("open ruta.itn\nfill 6008 5302=1 5307=1 press=1\ncommand 1037\nwait-idle\ndump\nstate\n"),
              "dialog: Abrir\n"
              "0\tA\t0.00000\t0.00000\t2\t1\t\t-\n"
              "1\tB\t1.00000\t0.00000\t2\t2\t111.3  km\t-\n"
              "2\tC\t2.00000\t0.00000\t2\t3\t111.3  km\t-\n"
              "3\tD\t3.00000\t0.00000\t2\t4\t111.3  km\t-\n"
              "modified=1 title=ruta* - Wayloom baseRow=0 baseRowInserted=0 undo=1 redo=0 rows=4\n");
}

}  // namespace
}  // namespace wayloom
