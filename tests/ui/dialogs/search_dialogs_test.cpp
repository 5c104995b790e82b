// SPDX-License-Identifier: GPL-3.0-or-later
// Find, replace and the checks as a script drives them: dialogs 6004-6006 filled, the results
// window's buttons pressed and its list printed.
#include <gtest/gtest.h>

#include "batch_fixture.h"

namespace wayloom {
namespace {

using test::BatchTest;

// Norte-Sur 40 m, Norte-Este 45 m, Sur-Este 10 m.
constexpr const char* Itinerary = "-370380|4041680|Norte|2|\r\n-370380|4041716|Sur|2|\r\n-370369|4041720|Este|2|\r\n"
                                   "100000|200000|Plaza Mayor|2|\r\n100000|300000|plaza-mayor|2|\r\n";

// Finding "plaza" with 5152=0 selects both Plaza rows regardless of case, without opening the
// results window. Replacing with 5152=1 changes only "Plaza Mayor" and leaves only that row
// selected. An empty search text keeps Aceptar disabled. The distance column counts from the
// previous row: 0.00036 degrees of latitude give the 40 m between Norte and Sur.
TEST_F(BatchTest, FindAndReplaceThroughTheirDialogs) {
    folder.write("ruta.itn", Itinerary);
    EXPECT_EQ(Run("open ruta.itn\n"
                  "fill 6004 5150=plaza 5152=0 press=1\ncommand 1023\nresults\ndump\n"
                  "fill 6005 5150=Plaza 5151=Calle 5152=1 press=1\ncommand 1025\n"
                  "fill 6004 \"5150=\" press=1\ncommand 1023\n"  // "Aceptar" needs a text
                  "dump\ncommand 1026\nstate\n"),
              "dialog: Abrir\n"
              "results: closed\n"
              "0\tNorte\t-3.70380\t40.41680\t2\t1\t\t-\n"
              "1\tSur\t-3.70380\t40.41716\t2\t2\t40    m\t-\n"
              "2\tEste\t-3.70369\t40.41720\t2\t3\t10    m\t-\n"
              "3\tPlaza Mayor\t1.00000\t2.00000\t2\t4\t4302.8  km\t*\n"
              "4\tplaza-mayor\t1.00000\t3.00000\t2\t5\t111.3  km\t*\n"
              "error: button 1 is disabled\n"
              "0\tNorte\t-3.70380\t40.41680\t2\t1\t\t-\n"
              "1\tSur\t-3.70380\t40.41716\t2\t2\t40    m\t-\n"
              "2\tEste\t-3.70369\t40.41720\t2\t3\t10    m\t-\n"
              "3\tCalle Mayor\t1.00000\t2.00000\t2\t4\t4302.8  km\t*\n"
              "4\tplaza-mayor\t1.00000\t3.00000\t2\t5\t111.3  km\t-\n"
              "modified=1 title=ruta* - Wayloom baseRow=0 baseRowInserted=0 undo=1 redo=0 rows=5\n");
}

TEST_F(BatchTest, ChecksShowOneGroupAtATimeAndFollowTheTable) {
    folder.write("ruta.itn", Itinerary);
    EXPECT_EQ(Run("open ruta.itn\n"
                  "fill 6006 5202=1,5 press=1\ncommand 1028\n"  // refused number: the dialog stays open
                  "fill 6006 5205=0 5202=50 5204=1 press=1\ncommand 1028\nresults\n"
                  "press Continuar\nresults\n"
                  "select-results 1\npress Borrar\nresults\ndump\n"
                  "press Continuar\nresults\npress \"Borrar Todo\"\n"
                  "press Continuar\nresults\n"
                  "command 1004\nstate\n"),
              "dialog: Abrir\n"
              "message: El formato de número de la distancia es erroneo\n"
              "note: no answer queued, default 1\n"
              "error: button 1 left dialog 6006 open\n"
              "results: ITNs Cercanos\n"
              "0\tNorte\t-3.70380\t40.41680\t\t*\n"
              "1\tSur\t-3.70380\t40.41716\t40    m\t-\n"
              "2\tEste\t-3.70369\t40.41720\t45    m\t-\n"
              "results: ITNs Cercanos\n"
              "1\tSur\t-3.70380\t40.41716\t\t*\n"
              "2\tEste\t-3.70369\t40.41720\t10    m\t-\n"
              "results: ITNs Cercanos\n"  // the deleted item had the selection
              "1\tSur\t-3.70380\t40.41716\t\t-\n"
              "0\tNorte\t-3.70380\t40.41680\t2\t1\t\t-\n"
              "1\tSur\t-3.70380\t40.41716\t2\t2\t40    m\t-\n"
              "2\tPlaza Mayor\t1.00000\t2.00000\t2\t3\t4302.8  km\t-\n"
              "3\tplaza-mayor\t1.00000\t3.00000\t2\t4\t111.3  km\t-\n"
              "results: Nombres Similares de ITNs\n"
              "2\tPlaza Mayor\t1.00000\t2.00000\t\t*\n"
              "3\tplaza-mayor\t1.00000\t3.00000\t\t-\n"
              "message: Termine de comprobar los datos de ITN\n"
              "note: no answer queued, default 1\n"
              "results: closed\n"
              "dialog: Guardar Como\n"
              "note: no path for this dialog, cancelled\n"
              "modified=1 title=ruta* - Wayloom baseRow=0 baseRowInserted=0 undo=1 redo=0 rows=2\n");
}

}  // namespace
}  // namespace wayloom
