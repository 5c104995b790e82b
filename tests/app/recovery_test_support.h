// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the recovery tests share: the offer's text, an edit, a save by hand and the offer at a start.
#include <string>

#include "app/recovery_copy.h"
#include "files/table_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace wayloom::test {

inline std::string Offer(const std::string& shown) {
    return "Wayloom no se cerró correctamente la última vez. Hay una copia de recuperación de los cambios sin "
           "guardar de:\n\n" +
           shown + "\n\n¿Desea abrirla? (Si responde No, la copia se borrará.)";
}

inline std::string RecoveredSaveQuestion(const std::string& path) {
    return "Este itinerario viene de una copia de recuperación. Se guardará en:\n\n" + path +
           "\n\n¿Desea guardarlo en ese archivo?";
}

inline bool Save(Session& session, UiPort& ui) {
    return RunFileOperation(session.document, ui,
                            {FileOperation::Save, session.document.filePath(), session.document.fileKind()});
}

// An edit as a command makes it.
inline void Edit(Session& session) {
    AddRow(session.document, {u"Añadido", u"1.00000", u"2.00000"}, Recorded::Yes);
    session.document.markUnlikeFile();
}

// The offer at a start, each accepted copy opened into `session`.
inline bool OfferAndOpen(const TempFolder& state, Session& session, UiPort& ui) {
    return OfferRecoveryCopies(state.path(), ui,
                               [&](const AbandonedCopy& copy) { return OpenRecoveryCopy(session, ui, copy); });
}

// The one file of `state` whose name ends with `extension`, or empty.
inline std::string FileEndingWith(const TempFolder& state, const std::string& extension) {
    for (const std::string& name : state.names())
        if (name.ends_with(extension)) return state.file(name);
    return {};
}

}  // namespace wayloom::test
