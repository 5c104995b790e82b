// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_definitions.h"

#include <algorithm>
#include <vector>

#include "app/recent_files.h"
#include "commands/clipboard_runs.h"
#include "commands/desktop_runs.h"
#include "commands/device_command_runs.h"
#include "commands/exchange_runs.h"
#include "commands/online_runs.h"
#include "commands/options_run.h"
#include "commands/trip_sheet_run.h"
#include "commands/file_command_runs.h"
#include "base/string_table.h"
#include "commands/command_env.h"
#include "commands/command_states.h"
#include "table/add_entry.h"
#include "table/column_edits.h"
#include "table/column_order.h"
#include "table/coordinate_cells.h"
#include "table/delete_rows.h"
#include "table/distance_commands.h"
#include "table/move_row.h"
#include "table/reverse_rows.h"
#include "table/row_marks.h"
#include "table/sort_rows.h"
#include "table/undo_replay.h"
#include "table/table_helpers.h"
#include "search/find_replace.h"

namespace wayloom {

namespace {

// -- enabling and checked rules. n rows, s selected, f the first selected row, b an automatic base
// entry in row 0.

int Rows(const Session& session) { return session.document.table.rowCount(); }
int Selected(const Session& session) { return session.document.table.selectedCount(); }
// The first selected row, found by searching onward from -1 so that row 0 is included.
int FirstSelected(const Session& session) { return session.document.table.nextSelected(-1); }
// False only when the first selected row is row 0 and that row is the automatic base entry. With
// the base inserted, a first selection at row 3 gives true and one at row 0 gives false; without a
// base, every row gives true.
bool NotBaseRow(const Session& session) { return FirstSelected(session) != 0 || !session.document.baseRowInserted(); }
// Exactly one row must be selected, and that row must have both a longitude and a latitude.
bool OneWithCoordinates(const Session& session) {
    return Selected(session) == 1 && session.document.table.hasBothCoordinates(FirstSelected(session));
}

// True when at least one row is not the automatic base: 1 row with the base inserted gives false,
// 1 row without it gives true, and 2 or more rows always give true.
bool RowsBesideBase(const Session& s, const CommandContext&) {
    return Rows(s) > 1 || (Rows(s) == 1 && !s.document.baseRowInserted());
}
// A modified document that holds only its automatic base row cannot be saved, because both
// conditions must hold.
bool SaveRule(const Session& s, const CommandContext& c) { return s.document.modified() && RowsBesideBase(s, c); }
bool AnySelected(const Session& s, const CommandContext&) { return Selected(s) > 0; }
bool OneSelected(const Session& s, const CommandContext&) { return Selected(s) == 1; }
// Unlike RowsBesideBase, this counts the automatic base row too, so a table holding only that row
// enables these commands.
bool AnyRows(const Session& s, const CommandContext&) { return Rows(s) > 0; }
// Auto Route needs at least three rows: with 2 rows this gives false, with 3 it gives true.
bool MoreThanTwoRows(const Session& s, const CommandContext&) { return Rows(s) > 2; }
bool CanUndo(const Session& s, const CommandContext&) { return s.document.journal.CanUndo(); }
bool CanRedo(const Session& s, const CommandContext&) { return s.document.journal.CanRedo(); }
bool ClipboardHasEntries(const Session&, const CommandContext& c) { return c.clipboardHasEntries; }
// Coordinates are pasted only from plain text. While the clipboard also holds entries, the Paste
// row takes the clipboard and this one stays disabled.
bool CanPasteCoordinates(const Session& s, const CommandContext& c) {
    return c.clipboardHasText && !c.clipboardHasEntries && Selected(s) > 0;
}
bool SearchTextAndRows(const Session& s, const CommandContext& c) { return c.searchTextSet && Rows(s) > 0; }
bool HomeServiceAndOneWithCoordinates(const Session& s, const CommandContext& c) {
    return c.homeServicePresent && OneWithCoordinates(s);
}
bool SiblingAndSelection(const Session& s, const CommandContext& c) { return Selected(s) > 0 && c.siblingRunning; }
// Row 0 can never move up. Row 1 can move up only when row 0 is not the automatic base, so the
// base keeps the top place.
bool CanMoveUp(const Session& s, const CommandContext&) {
    const int f = FirstSelected(s);
    // With the base inserted: f = 1 gives false, f = 2 gives true. Without the base: f = 1 gives
    // true.
    return Selected(s) == 1 && (f > 1 || (f == 1 && !s.document.baseRowInserted()));
}
bool CanMoveDown(const Session& s, const CommandContext&) {
    // The base row never moves, and the last row cannot move down. With 5 rows and f = 4, 4 < 4
    // fails.
    return Selected(s) == 1 && NotBaseRow(s) && FirstSelected(s) < Rows(s) - 1;
}
bool CanReorder(const Session& s, const CommandContext&) {
    // Reordering needs at least two rows besides the base. Three rows always qualify; two qualify
    // only when neither is the automatic base.
    return Rows(s) > 2 || (Rows(s) == 2 && !s.document.baseRowInserted());
}
bool CanChooseBase(const Session& s, const CommandContext&) {
    // The distance column must be shown, the one selected row must not already be the automatic
    // base, and it must have both coordinates.
    return s.document.showDistance() && NotBaseRow(s) && OneWithCoordinates(s);
}
bool DistanceShown(const Session& s, const CommandContext&) { return s.document.showDistance(); }
// These rules read only the CommandContext, so their state comes from the desktop facts gathered
// by the caller, not from the document.
bool MapPageAvailable(const Session&, const CommandContext& c) { return c.mapPageAvailable; }
bool MapPaneShown(const Session&, const CommandContext& c) { return c.mapPaneShown; }
bool EarthAvailable(const Session&, const CommandContext& c) { return c.earthAvailable; }
bool DeviceAndRows(const Session& s, const CommandContext& c) { return c.deviceMounted && RowsBesideBase(s, c); }
// Used as the Check command's checked rule, so its item shows as checked while the results window
// is open.
bool CheckResultsOpen(const Session& s, const CommandContext&) { return s.document.checkResults()->isOpen(); }
bool BackgroundInUse(const Session& s, const CommandContext&) { return s.document.view()->showsBackgroundPicture(); }

// Each instantiation is a plain function with the CommandRule signature, so it can be stored in
// the constexpr rule pointers below and in the rows.
template <Option option>
bool OptionOn(const Session& s, const CommandContext&) {
    // The option is read through the options' index operator, the same one ToggleBar uses to flip
    // it.
    return s.document.options[option];
}
constexpr CommandRule MenuBarShown = OptionOn<Option::ShowMenuBar>;
constexpr CommandRule ToolbarShown = OptionOn<Option::ShowToolbar>;
constexpr CommandRule LargeToolbar = OptionOn<Option::LargeToolbar>;
constexpr CommandRule WrapToolbar = OptionOn<Option::WrapToolbar>;
constexpr CommandRule StatusBarShown = OptionOn<Option::ShowStatusBar>;

// The view commands: the option flips and the window's bars follow.
template <Option option>
void ToggleBar(CommandEnv& env, int) {
    // A copy of the options is taken before the flip, so optionsChanged receives the values as
    // they were before this command.
    Options& options = env.session.document.options;
    const Options before = options;
    // The flip inverts the current value, so running the command twice restores the option.
    options.set(option, !options[option]);
    env.session.events->optionsChanged(before);
}
constexpr CommandRule LngFirst = OptionOn<Option::LngFirst>;
constexpr CommandRule DmsFormat = OptionOn<Option::DmsFormat>;
constexpr CommandRule CompassDirection = OptionOn<Option::CompassDirection>;
constexpr CommandRule MetricUnit = OptionOn<Option::MetricUnit>;
// The two rules split on the same field: any value other than 1 counts as base distances, so
// exactly one of the two radio items is checked.
bool AdjacentDistances(const Session& s, const CommandContext&) { return s.document.adjacentDistance == 1; }
bool BaseDistances(const Session& s, const CommandContext&) { return s.document.adjacentDistance != 1; }

// The header's commands act on the column under the pointer.
bool CoordinateColumnWithRows(const Session& s, const CommandContext&) {
    // currentColumn is the column under the pointer when the header popup opened; either
    // coordinate column qualifies.
    return (s.document.currentColumn == ColumnLng || s.document.currentColumn == ColumnLat) && Rows(s) > 0;
}
bool NameColumnWithRows(const Session& s, const CommandContext&) {
    return s.document.currentColumn == ColumnName && Rows(s) > 0;
}
bool CanSortColumn(const Session& s, const CommandContext&) {
    // The base row is left out of the count: 2 rows with the base inserted count as 1 and are too
    // few, while 2 rows without it are enough.
    const bool tooFew = Rows(s) - (s.document.baseRowInserted() ? 1 : 0) < 2;
    const int column = s.document.currentColumn;
    // No column under the pointer (-1) and the order column never sort. The distance column sorts
    // only once a base row exists, since baseRow() is -1 otherwise.
    const bool noSortColumn =
        column == ColumnOrden || column == -1 || (column == ColumnDistancia && s.document.baseRow() == -1);
    return !tooFew && !noSortColumn;
}

// A recent file's item: listed and still there.
template <int index>
bool RecentListed(const Session& s, const CommandContext&) {
    // The bounds check comes first, so an index past the list's end never reaches the indexing. A
    // listed file that has since vanished leaves its item disabled.
    return index < static_cast<int>(s.recentFiles.size()) && IsExistingFile(s.recentFiles[index]);
}

// -- the runs that live in the core.

template <void (*command)(Document&)>
void Core(CommandEnv& env, int) {
    // Adapts a function on the document to the CommandRun signature; the param is dropped.
    command(env.session.document);
}
// Both rows call ReformatAllCoordinates and differ only in its flag: true for the
// degree-minute-second command, false for the compass-direction one.
void ReformatInDms(Document& document) { ReformatAllCoordinates(document, true); }
void ReformatWithCompass(Document& document) { ReformatAllCoordinates(document, false); }
void FitAllColumns(Document& document) { document.view()->fitColumnWidths(AllColumns, true, true); }
// SetAdjacentDistance takes true for adjacent distances and false for distances from the base
// point.
void ShowAdjacentDistances(Document& document) { SetAdjacentDistance(document, true); }
void ShowBaseDistances(Document& document) { SetAdjacentDistance(document, false); }

// SelectRowIfNone (after the cell editor closed on `row`): when no row is selected and no cell is
// being edited, the row (clamped) is selected and shown.
void SelectRowIfNone(CommandEnv& env, int row) {
    Document& document = env.session.document;
    WorkTable& table = document.table;
    // The empty-table check is needed before the clamp: with 0 rows its upper bound would be -1,
    // below its lower bound of 0.
    if (env.cellEditor->isOpen() || table.selectedCount() > 0 || table.rowCount() == 0) return;
    // A row past the end, such as row 7 left after deleting down to 5 rows, becomes row 4; a
    // negative row becomes row 0.
    row = std::clamp(row, 0, table.rowCount() - 1);
    // Both the selection and the focus go to the same row, and the view is then scrolled to show
    // it.
    table.setSelected(row, true);
    table.setFocused(row, true);
    document.view()->ensureRowVisible(row);
}

// Long ones press their button while they run.
template <CommandId id, void (*command)(Document&)>
void Pressing(CommandEnv& env, int) {
    // The ModalCommand object lives until the function returns, so it spans the whole command
    // call.
    const ModalCommand modal(env.session, id);
    command(env.session.document);
}

template <CommandId id>
void Help(CommandEnv& env, int) {
    // Each help row instantiates this with its own id, so OpenHelpAddress picks the address by the
    // command's id.
    OpenHelpAddress(env, id);
}

void AddEntry(CommandEnv& env, int) {
    // The new entry goes after the last row (index rowCount), and the cell editor opens on the row
    // that AddOrInsertEntry returns.
    env.cellEditor->open(AddOrInsertEntry(env.session.document, env.session.document.table.rowCount()));
}
void InsertEntry(CommandEnv& env, int) {
    // A negative row means nothing is selected, and then nothing is inserted. Otherwise the new
    // entry takes the place of the first selected row.
    const int row = env.session.document.table.nextSelected();
    if (row >= 0) env.cellEditor->open(AddOrInsertEntry(env.session.document, row));
}
void EditEntry(CommandEnv& env, int) {
    // Only the first selected row is edited, and a negative result leaves the editor closed.
    const int row = env.session.document.table.nextSelected();
    if (row >= 0) env.cellEditor->open(row);
}
void Merge(CommandEnv& env, int) {
    // The button stays pressed while the dialog is open. A cancelled dialog gives no choice, and
    // the names are left unchanged.
    const ModalCommand modal(env.session, CommandId::CombineColumns);
    if (const std::optional<MergeChoice> choice = env.editDialogs->askMerge())
        MergeNames(env.session.document, *choice);
}
void ClearColumns(CommandEnv& env, int) {
    // Same pattern as Merge: the column data is cleared only when the dialog returns a choice.
    const ModalCommand modal(env.session, CommandId::DeleteColumns);
    if (const std::optional<ClearChoice> choice = env.editDialogs->askClearColumns())
        ClearColumnData(env.session.document, *choice);
}
// The status text passed here names the deletion; the Cut row passes its own text to the same
// DeleteSelectedRows.
void DeleteSelected(Document& document) { DeleteSelectedRows(document, Text(TextId::StatusDeleteRows)); }
// The offset function is passed to CorrectCoordinates rather than called here.
void CorrectSelected(Document& document) { CorrectCoordinates(document, RandomCoordinateOffset); }
void MarkDestinations(Document& document) { MarkSelectedRows(document, true); }
void MarkWaypoints(Document& document) { MarkSelectedRows(document, false); }
// The visit marks act only on the first selected row (the rows enable them for exactly one), with
// false meaning to visit and true meaning visited.
void MarkToVisit(Document& document) { MarkFirstSelectedVisited(document, false); }
void MarkVisited(Document& document) { MarkFirstSelectedVisited(document, true); }
// MoveRow's flag gives the direction: true moves up, false moves down.
void MoveUp(Document& document) { MoveRow(document, true); }
void MoveDown(Document& document) { MoveRow(document, false); }
// Every sort presses the ascending or descending button of the toolbar.
template <bool ascending, bool byName>
void Sort(CommandEnv& env, int) {
    // Name sorts from the toolbar and column sorts from the header both press the toolbar's
    // ascending or descending button.
    const ModalCommand modal(env.session, ascending ? CommandId::SortAscending : CommandId::SortDescending);
    // byName ignores the column under the pointer, so the toolbar's sorts always use the name
    // column while the header's use currentColumn.
    SortRows(env.session.document, byName ? ColumnName : env.session.document.currentColumn, ascending);
}

void Find(CommandEnv& env, int) {
    CommandSession& session = env.session;
    const ModalCommand modal(session, CommandId::Find);
    // A cancelled dialog ends the command before any search. The dialog writes into the session's
    // findSettings, which later Find Next and Replace Next runs reuse.
    if (!env.find->askFind(session.findSettings, false)) return;
    // The search starts at row 0, and the dialog's all flag is passed through.
    FindNext(session.document, session.findSettings, 0, session.findSettings.all);
    // The view then scrolls to the first selected row, which the search leaves on the match.
    EnsureRowVisible(session.document, session.document.table.nextSelected());
    TellWhenNotFound(session.document, session.findSettings);
}
void Replace(CommandEnv& env, int) {
    CommandSession& session = env.session;
    const ModalCommand modal(session, CommandId::Replace);
    if (!env.find->askFind(session.findSettings, true)) return;
    // Replace All is done at once; otherwise only the next match is found, through the same call
    // that Find Next uses.
    if (session.findSettings.all) ReplaceAll(session.document, session.findSettings);
    else FindNextCommand(session.document, session.findSettings);
}
void FindNextRow(CommandEnv& env, int) { FindNextCommand(env.session.document, env.session.findSettings); }
void ReplaceNextRow(CommandEnv& env, int) { ReplaceNextCommand(env.session.document, env.session.findSettings); }
// The button stays pressed and modalDepth raised until a group is shown or the checks end.
void CheckItns(CommandEnv& env, int) {
    CommandSession& session = env.session;
    // While a check is already open, its results window is only brought forward; no new check
    // starts and no button is pressed.
    if (session.checkRun.isOpen()) {
        env.find->activateCheckResults();
        return;
    }
    const ModalCommand modal(session, CommandId::CheckItns);
    // A cancelled dialog returns before anything is cleared or begun.
    if (!env.find->askCheck(session.checkSettings)) return;
    session.document.clearStatusReset();
    // begin takes the settings first, the results window is opened next, and scan runs last, so
    // the scan runs with the window already open.
    session.checkRun.begin(session.document, session.checkSettings);
    env.find->openCheckResults();
    session.checkRun.scan();
}

std::vector<CommandDefinition> MakeDefinitions() {
    // Rows are listed in any order and sorted by id at the end. A row with keys but
    // KeyTables::None, such as Add with Enter, shows its key in the menu but adds no accelerator.
    // Rows with KeyTables::Main (Delete, Cut, Copy, Paste, the context key) go only to table 500,
    // not 2000. Rows without a run, such as Exit or About, keep their texts and keys here.
    std::vector<CommandDefinition> definitions = {
        {.id = CommandId::New, .menu = u"Nuevo", .keys = u"Ctrl+N", .tooltipText = u"Nuevo",
         .help = u"Crear archivo nuevo ITN",
         .keyTables = KeyTables::MainAndMapPane,
         .run = NewDocument},
        {.id = CommandId::Open, .menu = u"Abrir...", .keys = u"Ctrl+O", .tooltipText = u"Abrir",
         .help = u"Abrir archibo existente de ITN",
         .keyTables = KeyTables::MainAndMapPane,
         .run = OpenDocument},
        {.id = CommandId::OpenFavorites, .menu = u"Abrir Favoritos...", .keys = u"Alt+R", .tooltipText = u"Abrir Favoritos",
         .help = u"Abrir Favoritos desde dispositivo GPS (Nav2)",
         .keyTables = KeyTables::MainAndMapPane,
         .run = OpenFavorites},
        {.id = CommandId::Save, .menu = u"Guardar", .keys = u"Ctrl+S", .tooltipText = u"Guardar",
         .help = u"Guarda el archivo ITN actual",
         .keyTables = KeyTables::MainAndMapPane, .enabled = SaveRule,
         .run = SaveDocument},
        {.id = CommandId::SaveAs, .menu = u"Guardar Como...", .keys = u"Alt+S", .tooltipText = u"Guardar Como",
         .help = u"Guarda el archivo ITN actual con un nuevo nombre",
         .keyTables = KeyTables::MainAndMapPane, .enabled = RowsBesideBase,
         .run = SaveDocumentAs},
        {.id = CommandId::Import, .menu = u"Importar...", .keys = u"Ctrl+I", .tooltipText = u"Importar",
         .help = u"Importa un archivo existente como nuevos ITNs",
         .keyTables = KeyTables::MainAndMapPane,
         .run = ImportFile},
        {.id = CommandId::ImportRouteOrTrack, .menu = u"Importar ruta o track...", .tooltipText = u"Importar ruta o track",
         .help = u"Importa una ruta o un track de un archivo GPX o KML como nuevos ITNs",
         .run = ImportRouteOrTrack},
        {.id = CommandId::Export, .menu = u"Exportar...", .keys = u"Ctrl+E", .tooltipText = u"Exportar",
         .help = u"Exportar ITN seleccionado como un archivo nuevo",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnySelected,
         .run = ExportFile},
        {.id = CommandId::SplitIntoLegs, .menu = u"Dividir en itinerarios...", .keys = u"Ctrl+T",
         .tooltipText = u"Dividir en itinerarios",
         .help = u"Guarda el itinerario en varios archivos ITN que el dispositivo GPS puede usar enteros",
         .keyTables = KeyTables::MainAndMapPane, .enabled = RowsBesideBase,
         .run = SplitItinerary},
        {.id = CommandId::SaveToDevice, .menu = u"Guardar en el dispositivo", .keys = u"Alt+D",
         .tooltipText = u"Guardar en el dispositivo",
         .help = u"Guarda el itinerario en la carpeta itn del dispositivo TomTom conectado",
         .keyTables = KeyTables::MainAndMapPane, .enabled = DeviceAndRows,
         .run = SaveOntoDevice},
        {.id = CommandId::ConvertFormats, .menu = u"Convertir Formatos...", .keys = u"Alt+B", .tooltipText = u"Convertir Formatos",
         .help = u"Convierte formatos de archivo para TomTom",
         .keyTables = KeyTables::MainAndMapPane,
         .run = ConvertFormats},
        {.id = CommandId::Exit, .menu = u"Salir", .keys = u"Alt+F4",
         .help = u"Cierra el archivo de ITN actual y cierra la aplicacion"},
        {.id = CommandId::Undo, .menu = u"Deshacer", .keys = u"Ctrl+Z", .tooltipText = u"Deshacer",
         .help = u"Deshacer la ultima accion",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanUndo,
         .run = Core<UndoCommand>},
        {.id = CommandId::Redo, .menu = u"Rehacer", .keys = u"Ctrl+Y", .tooltipText = u"Rehacer",
         .help = u"Rehacer la accion deshecha anteriormente",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanRedo,
         .run = Core<RedoCommand>},
        {.id = CommandId::Add, .menu = u"Añadir", .keys = u"Enter", .tooltipText = u"Añadir",
         .help = u"Añadir nuevo ITN",
         .run = AddEntry},
        {.id = CommandId::Insert, .menu = u"Insertar", .keys = u"Ins", .tooltipText = u"Insertar",
         .help = u"Inserta un nuevo ITN en la posicion seleccionada",
         .keyTables = KeyTables::MainAndMapPane, .enabled = OneSelected,
         .run = InsertEntry},
        {.id = CommandId::CombineColumns, .menu = u"Combinar Columnas...", .keys = u"Ctrl+W", .tooltipText = u"Combina Columnas",
         .help = u"Combina datos de la columna de una seleccion de ITN",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = Merge},
        {.id = CommandId::Edit, .menu = u"Editar", .keys = u"F2", .tooltipText = u"Editar",
         .help = u"Edita el contenido del ITN",
         .keyTables = KeyTables::MainAndMapPane, .enabled = OneSelected,
         .run = EditEntry},
        {.id = CommandId::Delete, .menu = u"Borrar", .keys = u"Del", .tooltipText = u"Borrar",
         .help = u"Borrar ITNs seleccionados",
         .keyTables = KeyTables::Main, .enabled = AnySelected,
         .run = Pressing<CommandId::Delete, DeleteSelected>},
        {.id = CommandId::DeleteColumns, .menu = u"Borrar Columnas...", .keys = u"Ctrl+L", .tooltipText = u"Borrar Columnas",
         .help = u"Borra los datos de columna de una seleccion de ITNs",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = ClearColumns},
        {.id = CommandId::Cut, .menu = u"Cortar", .keys = u"Ctrl+X", .tooltipText = u"Cortar",
         .help = u"Corta el ITN seleccionado en el portapapeles",
         .keyTables = KeyTables::Main, .moreKeys = "Shift+Del", .enabled = AnySelected,
         .run = [](CommandEnv& env, int) {
             // Deletion runs only after CopyToClipboard reported success, so a failed copy leaves
             // the rows in place.
             if (CopyToClipboard(env)) DeleteSelectedRows(env.session.document, Text(TextId::StatusCut));
         }},
        {.id = CommandId::Copy, .menu = u"Copiar", .keys = u"Ctrl+C", .tooltipText = u"Copiar",
         .help = u"Copia el ITN en el portapapeles",
         .keyTables = KeyTables::Main, .moreKeys = "Ctrl+Ins", .enabled = AnySelected,
         .run = [](CommandEnv& env, int) { CopyToClipboard(env); }},
        {.id = CommandId::Paste, .menu = u"Pegar", .keys = u"Ctrl+V", .tooltipText = u"Pegar",
         .help = u"Pega el contenido del portapapeles en la posicion seleccionada",
         .keyTables = KeyTables::Main, .moreKeys = "Shift+Ins", .enabled = ClipboardHasEntries,
         .run = [](CommandEnv& env, int) { PasteFromClipboard(env); }},
        {.id = CommandId::CopyCoordinates, .menu = u"Copiar Coordenadas", .keys = u"Alt+C",
         .help = u"Copias de las coordenadas de ITNs seleccionados en el portapapeles",
         .keyTables = KeyTables::MainAndMapPane, .enabled = OneSelected,
         .run = [](CommandEnv& env, int) { CopyCoordinatesToClipboard(env); }},
        {.id = CommandId::PasteCoordinates, .menu = u"Pegar Coordenadas", .keys = u"Alt+V",
         .help = u"Pega las coordenadas desde el portapapeles en el ITN seleccionado",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanPasteCoordinates,
         .run = [](CommandEnv& env, int) { PasteCoordinatesFromClipboard(env); }},
        {.id = CommandId::LookUpAddresses, .menu = u"Consultar Direcciones", .keys = u"Alt+A", .tooltipText = u"Consultar Direcciones",
         .help = u"Consultas de las direcciones de ITNs por sus coordenadas",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = LookUpAddressesRun},
        {.id = CommandId::Find, .menu = u"Buscar...", .keys = u"Ctrl+F", .tooltipText = u"Buscar",
         .help = u"Buscar los ITNs especificados",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = Find},
        {.id = CommandId::FindNext, .menu = u"Buscar Siguiente", .keys = u"F3", .tooltipText = u"Buscar Siguiente",
         .help = u"Busca el siguiente ITN especificado",
         .keyTables = KeyTables::MainAndMapPane, .enabled = SearchTextAndRows,
         .run = FindNextRow},
        {.id = CommandId::Replace, .menu = u"Reemplazar...", .keys = u"Ctrl+H", .tooltipText = u"Reemplazar",
         .help = u"Reemplazar ITNs especificados",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = Replace},
        {.id = CommandId::ReplaceNext, .menu = u"Reemplazar Siguiente", .keys = u"F4", .tooltipText = u"Reemplazar Siguiente",
         .help = u"Reemplaza el ITN especificado y busca el siguiente",
         .keyTables = KeyTables::MainAndMapPane, .enabled = SearchTextAndRows,
         .run = ReplaceNextRow},
        {.id = CommandId::CorrectCoordinates, .menu = u"Corregir Coordenadas", .keys = u"Alt+M", .tooltipText = u"Corregir Coordenadas",
         .help = u"Corregir errores de coordenadas en ITNs seleccionados",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = Core<CorrectSelected>},
        {.id = CommandId::CheckItns, .menu = u"Comprobar...", .keys = u"Ctrl+G", .tooltipText = u"Comprobar",
         .help = u"Comprueba el contenido de ITNs",
         .keyTables = KeyTables::MainAndMapPane, .checkable = true, .enabled = AnyRows, .checked = CheckResultsOpen,
         .run = CheckItns},
        {.id = CommandId::AddFavorite, .menu = u"Añadir Favorito", .keys = u"Ctrl+R", .tooltipText = u"Añadir Favorito",
         .help = u"Guardar ITN seleccionados en Favoritos del dispositivo GPS (Nav2)",
         .keyTables = KeyTables::MainAndMapPane, .enabled = HomeServiceAndOneWithCoordinates,
         .run = AddFavorite},
        {.id = CommandId::AddPois, .menu = u"Añadir POIs", .keys = u"Alt+X", .tooltipText = u"Añadir POIs",
         .help = u"Enviar los ITNs seleccionados al Pinloom",
         .keyTables = KeyTables::MainAndMapPane, .enabled = SiblingAndSelection,
         .run = [](CommandEnv& env, int) { SendToSibling(env); }},
        {.id = CommandId::SelectAll, .menu = u"Seleccionar Todo", .keys = u"Ctrl+A",
         .help = u"Selecciona todos los datos de ITNs",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = Core<SelectAllRows>},
        {.id = CommandId::InvertSelection, .menu = u"Invertir Selección", .keys = u"Ctrl+B",
         .help = u"Alternar la seleccion de datos de ITN",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnyRows,
         .run = Core<InvertSelection>},
        {.id = CommandId::MarkDestinations, .menu = u"Marcar Como Destinos", .keys = u"F7", .tooltipText = u"Marcar Como Destinos",
         .help = u"Marca ITNs como destinos",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnySelected,
         .run = Core<MarkDestinations>},
        {.id = CommandId::MarkWaypoints, .menu = u"Marcar Como Puntos Referencia", .keys = u"F8", .tooltipText = u"Marcar Como Puntos Referencia",
         .help = u"Marca ITNs como puntos referencia",
         .keyTables = KeyTables::MainAndMapPane, .enabled = AnySelected,
         .run = Core<MarkWaypoints>},
        {.id = CommandId::MarkToVisit, .menu = u"Marcar Como Visitar", .keys = u"F9", .tooltipText = u"Marcar Como Visitar",
         .help = u"Marca ITNs como visitar",
         .keyTables = KeyTables::MainAndMapPane, .enabled = OneSelected,
         .run = Core<MarkToVisit>},
        {.id = CommandId::MarkVisited, .menu = u"Marcar Como Visitado", .keys = u"F10", .tooltipText = u"Marcar Como Visitado",
         .help = u"Marca ITNs como visitado",
         .keyTables = KeyTables::MainAndMapPane, .enabled = OneSelected,
         .run = Core<MarkVisited>},
        {.id = CommandId::AutoRoute, .menu = u"Auto Ruta...", .keys = u"Alt+E", .tooltipText = u"Auto Ruta",
         .help = u"Auto rutas ordena todos los ITNs",
         .keyTables = KeyTables::MainAndMapPane, .enabled = MoreThanTwoRows,
         .run = AutoRouteRun},
        {.id = CommandId::TripSheet, .menu = u"Hoja de ruta...", .keys = u"Alt+H", .tooltipText = u"Hoja de ruta",
         .help = u"Muestra la distancia, el tiempo y la hora de llegada de cada etapa del itinerario",
         .keyTables = KeyTables::MainAndMapPane,
         .run = TripSheetRun},
        {.id = CommandId::MoveUp, .menu = u"Mover Arriba", .keys = u"Ctrl+U", .tooltipText = u"Mover Arriba",
         .help = u"Mover ITNs seleccionados hacia arriba",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanMoveUp,
         .run = Pressing<CommandId::MoveUp, MoveUp>},
        {.id = CommandId::MoveDown, .menu = u"Mover Abajo", .keys = u"Ctrl+D", .tooltipText = u"Mover Abajo",
         .help = u"Mover ITNs seleccionados hacia abajo",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanMoveDown,
         .run = Pressing<CommandId::MoveDown, MoveDown>},
        {.id = CommandId::Reverse, .menu = u"Reverso", .keys = u"Alt+N", .tooltipText = u"Reverso",
         .help = u"Reverso el orden de todos los ITNs",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanReorder,
         .run = Pressing<CommandId::Reverse, ReverseRows>},
        {.id = CommandId::ChooseBase, .menu = u"Elegir ITN Base", .keys = u"Ctrl+P", .tooltipText = u"Elejir ITN Base",
         .help = u"Establece el ITN seleccionado como punto base para el calculo de distancias",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanChooseBase,
         .run = Core<ChooseBaseRow>},
        {.id = CommandId::MyBase, .menu = u"Mi ITN Base...", .keys = u"Ctrl+M", .tooltipText = u"Mi ITN Base",
         .help = u"Utiliza Mi ITN Base como punto base para el calculo de distancias",
         .keyTables = KeyTables::MainAndMapPane, .enabled = DistanceShown,
         .run = MyBasePointRun},
        {.id = CommandId::SortAscending, .menu = u"Ordenar Ascendente", .keys = u"Ctrl+J", .tooltipText = u"Ordenar Ascendente",
         .help = u"Ordena el Nombre de la columna de ITNs ascendente",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanReorder,
         .run = Sort<true, true>},
        {.id = CommandId::SortDescending, .menu = u"Ordenar Descendente", .keys = u"Ctrl+K", .tooltipText = u"Ordenar Descendente",
         .help = u"Ordena el Nombre de la columna de ITNs descendente",
         .keyTables = KeyTables::MainAndMapPane, .enabled = CanReorder,
         .run = Sort<false, true>},
        {.id = CommandId::GoogleMaps, .menu = u"Google Maps", .keys = u"F5", .tooltipText = u"Google Maps",
         .help = u"Marca las posiciones de los ITNs por Google Maps",
         .keyTables = KeyTables::MainAndMapPane, .checkable = true, .enabled = MapPageAvailable,
         .checked = MapPaneShown},
        {.id = CommandId::GoogleEarth, .menu = u"Google Earth", .keys = u"F6", .tooltipText = u"Google Earth",
         .help = u"Marca las posiciones de los ITNs por Google Earth",
         .keyTables = KeyTables::MainAndMapPane, .enabled = EarthAvailable,
         .run = ShowInGoogleEarth},
        {.id = CommandId::QuickGpsFix, .menu = u"QuickGPSfix...", .keys = u"Ctrl+Q", .tooltipText = u"QuickGPSfix",
         .help = u"Actualizaciones de las efemerides de GPS (Nav2)",
         .keyTables = KeyTables::MainAndMapPane,
         .run = UpdateEphemerisRun},
        {.id = CommandId::ShowMenuBar, .menu = u"Ver Barra Menú", .keys = u"Ctrl+Alt+M",
         .help = u"Mostrar u ocultar la barra de menú",
         .keyTables = KeyTables::MainAndMapPane, .checkable = true, .checked = MenuBarShown,
         .run = ToggleBar<Option::ShowMenuBar>},
        {.id = CommandId::ShowToolbar, .menu = u"Ver Barra Herramientas", .keys = u"Ctrl+Alt+T",
         .help = u"Mostrar u ocultar la barra de herramientas",
         .keyTables = KeyTables::MainAndMapPane, .checkable = true, .checked = ToolbarShown,
         .run = ToggleBar<Option::ShowToolbar>},
        {.id = CommandId::LargeToolbar, .menu = u"Barra Herramientas Larga",
         .help = u"Utiliza los iconos de la barra de herramientas grandes o pequenos",
         .checkable = true, .enabled = ToolbarShown, .checked = LargeToolbar,
         .run = ToggleBar<Option::LargeToolbar>},
        {.id = CommandId::WrapToolbar, .menu = u"Auto Barra Herramientas",
         .help = u"Auto envuelve la barra de herramientas de iconos",
         .checkable = true, .enabled = ToolbarShown, .checked = WrapToolbar,
         .run = ToggleBar<Option::WrapToolbar>},
        {.id = CommandId::ToolbarColour, .menu = u"Color Barra Herramientas...",
         .help = u"Cambia el color de fondo de la barra de herramientas",
         .enabled = ToolbarShown},
        {.id = CommandId::CustomizeToolbar, .menu = u"Personalizar Barra Herramientas...",
         .help = u"Personalizar la barra de herramientas de iconos",
         .enabled = ToolbarShown},
        {.id = CommandId::TableFont, .menu = u"Ver Fuentes...", .tooltipText = u"Panel Font",
         .help = u"Cambia el tipo de letra de la pantalla en la tabla de trabajo"},
        {.id = CommandId::BackgroundPicture, .menu = u"Image de Fondo...", .tooltipText = u"Panel Background",
         .help = u"Cambia la imagen de fondo de la tabla de trabajo",
         .checkable = true, .checked = BackgroundInUse},
        {.id = CommandId::ShowStatusBar, .menu = u"Ver Barra de Estado", .keys = u"Ctrl+Alt+S",
         .help = u"Mostrar u ocultar la barra de estado",
         .keyTables = KeyTables::MainAndMapPane, .checkable = true, .checked = StatusBarShown,
         .run = ToggleBar<Option::ShowStatusBar>},
        {.id = CommandId::Options, .menu = u"Opciones...", .keys = u"F12", .tooltipText = u"Opciones",
         .help = u"Cambia las opciones de la configuracion",
         .keyTables = KeyTables::MainAndMapPane,
         .run = ChangeOptions},
        {.id = CommandId::HelpTomTom, .menu = u"TomTom", .tooltipText = u"TomTom",
         .help = u"Visitar la web de TomTom",
         .run = Help<CommandId::HelpTomTom>},
        {.id = CommandId::HelpForum, .menu = u"Foro Wayloom", .tooltipText = u"Foro Wayloom",
         .help = u"Visitar el foro de usuarios de wayloom.example.org",
         .run = Help<CommandId::HelpForum>},
        {.id = CommandId::HelpProduct, .menu = u"Wayloom", .tooltipText = u"Wayloom",
         .help = u"Visitar la web del autor de la aplicacion",
         .run = Help<CommandId::HelpProduct>},
        {.id = CommandId::HelpMail, .menu = u"Cantactar con Autor", .tooltipText = u"Contactar con el Autor",
         .help = u"Contactar por EMail con el autor de la aplicacion",
         .run = Help<CommandId::HelpMail>},
        {.id = CommandId::About, .menu = u"Acerca de Wayloom...", .keys = u"F1", .tooltipText = u"Acerca de Wayloom",
         .help = u"Mostrar la informacion sobre la aplicacion acerca de",
         .keyTables = KeyTables::MainAndMapPane},
        {.id = CommandId::LngFirst, .menu = u"Lng Delante",
         .help = u"Colocar la columna Lng delante de la de Lat",
         .checkable = true, .checked = LngFirst,
         .run = Core<ToggleLngFirst>},
        {.id = CommandId::DmsFormat, .menu = u"Coordenadas Formato g°m's\"",
         .help = u"Mostrar coordenadas en formato g°.decimales ó g°m's\"",
         .checkable = true, .checked = DmsFormat,
         .run = Core<ReformatInDms>},
        {.id = CommandId::CompassDirection, .menu = u"Coordenadas con Direcciones",
         .help = u"Mostrar coordenadas con firmados o direcciones de la brújula",
         .checkable = true, .checked = CompassDirection,
         .run = Core<ReformatWithCompass>},
        {.id = CommandId::FitColumns, .menu = u"Ajustar Ancho",
         .help = u"Ajusta automaticamente los anchos de todas las columnas",
         .run = Core<FitAllColumns>},
        {.id = CommandId::DeleteColumn, .menu = u"Borrar Columna",
         .help = u"Borra todos los datos de la columna",
         .enabled = CoordinateColumnWithRows,
         .run = Core<ClearCoordinateColumn>},
        {.id = CommandId::DeleteAddresses, .menu = u"Borrar Direcciones",
         .help = u"Borra todo el texto de la columna seguida por @ caractere",
         .enabled = NameColumnWithRows,
         .run = Core<RemoveAddressSuffixes>},
        {.id = CommandId::ShowDistance, .menu = u"Ver Distancia",
         .help = u"Mostrar la columna Distancia",
         .checkable = true, .checked = DistanceShown,
         .run = Core<ToggleShowDistance>},
        {.id = CommandId::MetricUnit, .menu = u"Unidad Metrica en Distancias",
         .help = u"Utiliza unidades metricas o Inglesas para distancias",
         .checkable = true, .checked = MetricUnit,
         .run = Core<ToggleMetricUnit>},
        {.id = CommandId::AdjacentDistance, .menu = u"Distancias Adyacentes",
         .help = u"Mostrar las distancias entre los ITNs adyacentes",
         .checkable = true, .enabled = DistanceShown, .checked = AdjacentDistances,
         .run = Core<ShowAdjacentDistances>},
        {.id = CommandId::BaseDistance, .menu = u"Distancia Base",
         .help = u"Mostrar las distancias desde el punto base",
         .checkable = true, .enabled = DistanceShown, .checked = BaseDistances,
         .run = Core<ShowBaseDistances>},
        {.id = CommandId::SortColumnAscending, .menu = u"Ordenar Ascendente",
         .help = u"Ordena los datos de la columna ascendente",
         .enabled = CanSortColumn,
         .run = Sort<true, false>},
        {.id = CommandId::SortColumnDescending, .menu = u"Ordenar Descendente",
         .help = u"Ordena los datos de la columna descendente",
         .enabled = CanSortColumn,
         .run = Sort<false, false>},
        {.id = CommandId::ContextMenuKey,
         .keyTables = KeyTables::Main, .moreKeys = "Menu"},
        {.id = CommandId::OpenStartupPath, .run = OpenStartupPath},
        {.id = CommandId::Relayout},
        {.id = CommandId::SelectRowIfNone, .run = SelectRowIfNone},
    };
    // Entry i holds RecentListed<i>, so each recent-file row checks its own index in the recent
    // list.
    constexpr CommandRule recent[RecentCommandCount] = {RecentListed<0>, RecentListed<1>, RecentListed<2>,
                                                        RecentListed<3>, RecentListed<4>, RecentListed<5>,
                                                        RecentListed<6>, RecentListed<7>, RecentListed<8>};
    // The open functions follow the same index order as the rules, so rule i and run i belong to
    // the same list slot.
    constexpr void (*openRecent[RecentCommandCount])(CommandEnv&, int) = {
        OpenRecent<0>, OpenRecent<1>, OpenRecent<2>, OpenRecent<3>, OpenRecent<4>,
        OpenRecent<5>, OpenRecent<6>, OpenRecent<7>, OpenRecent<8>};
    for (int i = 0; i < RecentCommandCount; ++i) {
        CommandDefinition definition;
        // The ids are counted up from OpenRecent0, which requires the recent-file ids to be
        // consecutive. These rows have no menu text, so FindCommandText returns null for them.
        definition.id = static_cast<CommandId>(ToInt(CommandId::OpenRecent0) + i);
        definition.enabled = recent[i];
        definition.run = openRecent[i];
        definitions.push_back(definition);
    }
    // FindDefinition's binary search depends on this ascending order by id.
    std::sort(definitions.begin(), definitions.end(), [](const CommandDefinition& a, const CommandDefinition& b) { return a.id < b.id; });
    return definitions;
}

}  // namespace

std::span<const CommandDefinition> BuiltInCommandDefinitions() {
    // The static is built on the first call only, and C++ makes that first initialization happen
    // once even across threads. The returned span views this vector, which lives until the program
    // ends.
    static const std::vector<CommandDefinition> definitions = MakeDefinitions();
    return definitions;
}

const CommandDefinition* FindDefinition(std::span<const CommandDefinition> definitions, int command) {
    // The definitions must be sorted by id. lower_bound finds the first row whose id is not below
    // the command.
    const auto found = std::lower_bound(definitions.begin(), definitions.end(), command,
                                        [](const CommandDefinition& definition, int id) { return ToInt(definition.id) < id; });
    // The id must match exactly, so an unknown command gives null rather than the next row up.
    return found != definitions.end() && ToInt(found->id) == command ? &*found : nullptr;
}

const CommandDefinition* FindCommandText(int command) {
    // Both unknown ids and rows without menu text give null, including the internal commands, the
    // recent files and the context-menu key.
    const CommandDefinition* definition = FindDefinition(BuiltInCommandDefinitions(), command);
    return definition && !definition->menu.empty() ? definition : nullptr;
}

std::u16string Tooltip(const CommandDefinition& definition) {
    std::u16string tooltip(definition.tooltipText);
    // With tooltip text "Abrir" and keys "Ctrl+O", the result is "Abrir (Ctrl+O)". When the
    // tooltip text is empty, the result stays empty even if the row has keys.
    if (!tooltip.empty() && !definition.keys.empty()) tooltip.append(u" (").append(definition.keys).append(u")");
    return tooltip;
}

std::u16string PlainMenuText(std::u16string_view text) {
    std::u16string plain;
    int depth = 0;
    // Text inside parentheses is dropped, nested pairs included, and every '&' outside them is
    // dropped. A ')' with no open '(' is kept as text.
    for (const char16_t c : text) {
        if (c == u'(') ++depth;
        else if (c == u')' && depth > 0) --depth;
        else if (depth == 0 && c != u'&') plain += c;
    }
    while (!plain.empty() && plain.back() == u' ') plain.pop_back();
    return plain;
}

}  // namespace wayloom
