// SPDX-License-Identifier: GPL-3.0-or-later
// The batch mode drives "Dividir en itinerarios...", "Guardar en el dispositivo" (with volumes made
// in the test's folder and a mount table of its own) and the question about what an export changes.
#include <gtest/gtest.h>

#include "batch_fixture.h"

namespace wayloom {
namespace {

using test::BatchTest;

// An itinerary of `count` entries E0, E1 ... as ITN lines.
std::string Itinerary(int count) {
    std::string lines;
    // Every line differs only in its name, so for i below 10 a line is exactly 20 bytes, and the
    // substr(0, 20) check further down takes the first entry whole.
    for (int i = 0; i < count; ++i) lines += "100000|200000|E" + std::to_string(i) + "|0\r\n";
    return lines;
}

TEST_F(BatchTest, SplitWritesTheLegsIntoTheFolderFilled) {
    // 130 entries against a limit of 100 give two legs: largo-01 with 100 entries and largo-02
    // with 30. The largo-02 already in the target folder makes the split ask before overwriting
    // it.
    folder.write("largo.itn", Itinerary(130));
    std::filesystem::create_directory(folder.path() / "etapas");
    folder.write("etapas/largo-02.itn", "old");
    // The queued answer 7 is the same-file dialog's No, so only largo-01 is written and the
    // message counts 1 itinerary. The last option line sets a limit outside the accepted values to
    // draw the error checked below.
    const std::string output = Run("option \"Device Limit\" 100\nopen largo.itn\nfill 6022 folder=etapas press=1\n"
                                   "answer 7\ncommand 1064\noption \"Device Limit\" 99\n");
    EXPECT_NE(output.find("dialog: Mismos Nombres de Archivos: largo-02.itn"), std::string::npos) << output;
    EXPECT_NE(output.find("message: Se han escrito 1 itinerarios de 100 entradas como máximo en la carpeta\\n\\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("error: Device Limit is 48, 100 or 255"), std::string::npos) << output;
    EXPECT_EQ(folder.read("etapas/largo-01.itn").substr(0, 20), "100000|200000|E0|0\r\n");
    EXPECT_EQ(folder.read("etapas/largo-02.itn"), "old");  // "No": kept as it was
}

TEST_F(BatchTest, SaveToDeviceWritesIntoTheMountedDevicesItnFolder) {
    folder.write("ruta.itn", Itinerary(3));
    std::filesystem::create_directories(folder.path() / "root/media/ana/GO/itn");
    std::filesystem::create_directories(folder.path() / "root/media/ana/NUEVO");
    folder.write("root/media/ana/NUEVO/ttgo.bif", "x");
    // These are mount tables in the Linux mountinfo line layout. "none" holds only the system
    // disk, "one" adds a vfat volume at /media/ana/GO, and "two" adds a second one at
    // /media/ana/NUEVO. The mount points resolve under the root folder made above.
    folder.write("none", "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    folder.write("one", "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n30 20 8:17 / /media/ana/GO rw - vfat /dev/sdb1 rw\n");
    folder.write("two", folder.read("one") + "31 20 8:33 / /media/ana/NUEVO rw - vfat /dev/sdc1 rw\n");
    // With no removable volume the item is disabled. With GO mounted it is enabled, and the first
    // command writes into GO's existing itn folder. The second command finds the file there;
    // answer 7 declines the overwrite, which is reported as a failed export. With two volumes,
    // dialog 6023 is filled before the last command.
    const std::string output = Run("open ruta.itn\nmounts none root\nitem 1065\nmounts one root\nitem 1065\n"
                                   "command 1065\nanswer 7\ncommand 1065\n"
                                   "mounts two root\nfill 6023 5000=1 press=1\ncommand 1065\n");
    EXPECT_NE(output.find("item 1065: menu=disabled toolbar=disabled\n"), std::string::npos) << output;
    EXPECT_NE(output.find("item 1065: menu=enabled toolbar=enabled\n"), std::string::npos) << output;
    EXPECT_EQ(folder.read("root/media/ana/GO/itn/ruta.itn"), Itinerary(3));
    EXPECT_NE(output.find("message: El archivo ya existe en el dispositivo:"), std::string::npos) << output;
    EXPECT_NE(output.find("error: export failed: "), std::string::npos) << output;
    // NUEVO held only ttgo.bif and no itn folder, so the export created the folder.
    EXPECT_TRUE(folder.exists("root/media/ana/NUEVO/itn/ruta.itn"));
}

TEST_F(BatchTest, TheExportQuestionTakesItsAnswer) {
    // A UTF-8 file, starting with a byte order mark, whose one name Łódź has characters that the
    // CSV's default encoding cannot hold.
    folder.write("nombres.itn", "\xEF\xBB\xBF" "100000|200000|\xC5\x81\xC3\xB3" "d\xC5\xBA|2\r\n");
    // a.csv meets the question with no answer queued and takes the default 7, so nothing is saved.
    // Answer 6 lets b.csv through. c.csv, written as UTF-8, raises no question: one would have
    // fallen to the default and left no file.
    const std::string output = Run("open nombres.itn\nsave-as a.csv\nanswer 6\nsave-as b.csv\nsave-as c.csv utf8\n");
    EXPECT_NE(output.find("message: Al guardar el archivo cambiará lo siguiente:\\n\\n1 nombres con caracteres que la "
                          "codificación del archivo no admite (se escriben como ?): Łódź\\n\\n¿Desea guardarlo de "
                          "todos modos?\nnote: no answer queued, default 7\nerror: save failed: "),
              std::string::npos)
        << output;
    EXPECT_FALSE(folder.exists("a.csv"));
    // Ł and ź become ?, ó is kept as a single byte, and the coordinates are written with five
    // decimals.
    EXPECT_EQ(folder.read("b.csv"), "1.00000,2.00000,?\xF3" "d?,2\r\n");
    EXPECT_TRUE(folder.exists("c.csv"));
}

}  // namespace
}  // namespace wayloom
