// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_definitions.h"

#include <algorithm>
#include <vector>

#include "app/recent_files.h"
#include "commands/clipboard_runs.h"
#include "commands/exchange_runs.h"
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

int Rows(const Session& session) { return session.table.rowCount(); }
int Selected(const Session& session) { return session.table.selectedCount(); }
int FirstSelected(const Session& session) { return session.table.nextSelected(-1); }
bool NotBaseRow(const Session& session) { return FirstSelected(session) != 0 || !session.baseRowInserted; }
bool OneWithCoordinates(const Session& session) {
    return Selected(session) == 1 && session.table.hasBothCoordinates(FirstSelected(session));
}

bool RowsBesideBase(const Session& s, const CommandContext&) {
    return Rows(s) > 1 || (Rows(s) == 1 && !s.baseRowInserted);
}
bool SaveRule(const Session& s, const CommandContext& c) { return s.modified() && RowsBesideBase(s, c); }
bool AnySelected(const Session& s, const CommandContext&) { return Selected(s) > 0; }
bool OneSelected(const Session& s, const CommandContext&) { return Selected(s) == 1; }
bool AnyRows(const Session& s, const CommandContext&) { return Rows(s) > 0; }
bool MoreThanTwoRows(const Session& s, const CommandContext&) { return Rows(s) > 2; }
bool CanUndo(const Session& s, const CommandContext&) { return s.journal.CanUndo(); }
bool CanRedo(const Session& s, const CommandContext&) { return s.journal.CanRedo(); }
bool ClipboardHasEntries(const Session&, const CommandContext& c) { return c.clipboardHasEntries; }
bool CanPasteCoordinates(const Session& s, const CommandContext& c) {
    return c.clipboardHasText && !c.clipboardHasEntries && Selected(s) > 0;
}
bool SearchTextAndRows(const Session& s, const CommandContext& c) { return c.searchTextSet && Rows(s) > 0; }
bool HomeServiceAndOneWithCoordinates(const Session& s, const CommandContext& c) {
    return c.homeServicePresent && OneWithCoordinates(s);
}
bool SiblingAndSelection(const Session& s, const CommandContext& c) { return Selected(s) > 0 && c.siblingRunning; }
bool CanMoveUp(const Session& s, const CommandContext&) {
    const int f = FirstSelected(s);
    return Selected(s) == 1 && (f > 1 || (f == 1 && !s.baseRowInserted));
}
bool CanMoveDown(const Session& s, const CommandContext&) {
    return Selected(s) == 1 && NotBaseRow(s) && FirstSelected(s) < Rows(s) - 1;
}
bool CanReorder(const Session& s, const CommandContext&) { return Rows(s) > 2 || (Rows(s) == 2 && !s.baseRowInserted); }
bool CanChooseBase(const Session& s, const CommandContext&) {
    return s.showDistance() && NotBaseRow(s) && OneWithCoordinates(s);
}
bool DistanceShown(const Session& s, const CommandContext&) { return s.showDistance(); }
bool MapPageAvailable(const Session&, const CommandContext& c) { return c.mapPageAvailable; }
bool EarthAvailable(const Session&, const CommandContext& c) { return c.earthAvailable; }
bool CheckResultsOpen(const Session& s, const CommandContext&) { return s.checkResults->isOpen(); }
bool BackgroundInUse(const Session& s, const CommandContext&) { return s.backgroundInUse; }

template <Option option>
bool OptionOn(const Session& s, const CommandContext&) {
    return s.options[option];
}
constexpr CommandRule MenuBarShown = OptionOn<Option::ShowMenuBar>;
constexpr CommandRule ToolbarShown = OptionOn<Option::ShowToolbar>;
constexpr CommandRule LargeToolbar = OptionOn<Option::LargeToolbar>;
constexpr CommandRule WrapToolbar = OptionOn<Option::WrapToolbar>;
constexpr CommandRule StatusBarShown = OptionOn<Option::ShowStatusBar>;
constexpr CommandRule LngFirst = OptionOn<Option::LngFirst>;
constexpr CommandRule DmsFormat = OptionOn<Option::DmsFormat>;
constexpr CommandRule CompassDirection = OptionOn<Option::CompassDirection>;
constexpr CommandRule MetricUnit = OptionOn<Option::MetricUnit>;
bool AdjacentDistances(const Session& s, const CommandContext&) { return s.adjacentDistance == 1; }
bool BaseDistances(const Session& s, const CommandContext&) { return s.adjacentDistance != 1; }

// The header's commands act on the column under the pointer.
bool CoordinateColumnWithRows(const Session& s, const CommandContext&) {
    return (s.currentColumn == ColumnLng || s.currentColumn == ColumnLat) && Rows(s) > 0;
}
bool NameColumnWithRows(const Session& s, const CommandContext&) { return s.currentColumn == ColumnName && Rows(s) > 0; }
bool CanSortColumn(const Session& s, const CommandContext&) {
    const bool tooFew = Rows(s) - (s.baseRowInserted ? 1 : 0) < 2;
    const int column = s.currentColumn;
    const bool noSortColumn = column == ColumnOrden || column == -1 || (column == ColumnDistancia && s.baseRow == -1);
    return !tooFew && !noSortColumn;
}

// A recent file's item: listed and still there.
template <int index>
bool RecentListed(const Session& s, const CommandContext&) {
    return index < static_cast<int>(s.recentFiles.size()) && IsExistingFile(s.recentFiles[index]);
}

// -- the runs that live in the core.

template <void (*command)(Document&)>
void Core(CommandEnv& env, int) {
    command(env.session);
}
void ReformatInDms(Document& document) { ReformatAllCoordinates(document, true); }
void ReformatWithCompass(Document& document) { ReformatAllCoordinates(document, false); }
void FitAllColumns(Document& document) { document.view->fitColumnWidths(AllColumns, true, true); }
void ShowAdjacentDistances(Document& document) { SetAdjacentDistance(document, true); }
void ShowBaseDistances(Document& document) { SetAdjacentDistance(document, false); }

// Long ones press their button while they run.
template <CommandId id, void (*command)(Document&)>
void Pressing(CommandEnv& env, int) {
    const ModalCommand modal(env.session, id);
    command(env.session);
}

void AddEntry(CommandEnv& env, int) {
    env.cellEditor->open(AddOrInsertEntry(env.session, env.session.table.rowCount()));
}
void InsertEntry(CommandEnv& env, int) {
    const int row = env.session.table.nextSelected();
    if (row >= 0) env.cellEditor->open(AddOrInsertEntry(env.session, row));
}
void EditEntry(CommandEnv& env, int) {
    const int row = env.session.table.nextSelected();
    if (row >= 0) env.cellEditor->open(row);
}
void Merge(CommandEnv& env, int) {
    const ModalCommand modal(env.session, CommandId::CombineColumns);
    if (const std::optional<MergeChoice> choice = env.editDialogs->askMerge()) MergeNames(env.session, *choice);
}
void ClearColumns(CommandEnv& env, int) {
    const ModalCommand modal(env.session, CommandId::DeleteColumns);
    if (const std::optional<ClearChoice> choice = env.editDialogs->askClearColumns()) ClearColumnData(env.session, *choice);
}
void DeleteSelected(Document& document) { DeleteSelectedRows(document, Text(TextId::StatusDeleteRows)); }
void CorrectSelected(Document& document) { CorrectCoordinates(document, RandomCoordinateOffset); }
void MarkDestinations(Document& document) { MarkSelectedRows(document, true); }
void MarkWaypoints(Document& document) { MarkSelectedRows(document, false); }
void MarkToVisit(Document& document) { MarkFirstSelectedVisited(document, false); }
void MarkVisited(Document& document) { MarkFirstSelectedVisited(document, true); }
void MoveUp(Document& document) { MoveRow(document, true); }
void MoveDown(Document& document) { MoveRow(document, false); }
// Every sort presses the ascending or descending button of the toolbar.
template <bool ascending, bool byName>
void Sort(CommandEnv& env, int) {
    const ModalCommand modal(env.session, ascending ? CommandId::SortAscending : CommandId::SortDescending);
    SortRows(env.session, byName ? ColumnName : env.session.currentColumn, ascending, SortMode::Command);
}

void Find(CommandEnv& env, int) {
    Session& session = env.session;
    const ModalCommand modal(session, CommandId::Find);
    if (!env.find->askFind(session.findSettings, false)) return;
    FindNext(session, session.findSettings, 0, session.findSettings.all);
    EnsureRowVisible(session, session.table.nextSelected());
}
void Replace(CommandEnv& env, int) {
    Session& session = env.session;
    const ModalCommand modal(session, CommandId::Replace);
    if (!env.find->askFind(session.findSettings, true)) return;
    if (session.findSettings.all) ReplaceAll(session, session.findSettings);
    else FindNextCommand(session, session.findSettings);
}
void FindNextRow(CommandEnv& env, int) { FindNextCommand(env.session, env.session.findSettings); }
void ReplaceNextRow(CommandEnv& env, int) { ReplaceNextCommand(env.session, env.session.findSettings); }
// The button stays pressed and modalDepth raised until a group is shown or the checks end.
void CheckItns(CommandEnv& env, int) {
    Session& session = env.session;
    if (session.checkRun.isOpen()) {
        env.find->activateCheckResults();
        return;
    }
    const ModalCommand modal(session, CommandId::CheckItns);
    if (!env.find->askCheck(session.checkSettings)) return;
    session.clearStatusReset();
    session.checkRun.begin(session, session.checkSettings);
    env.find->openCheckResults();
    session.checkRun.scan();
}

std::vector<CommandDefinition> MakeDefinitions() {
    std::vector<CommandDefinition> definitions = {
        {CommandId::New, u"Nuevo", u"Ctrl+N", u"Nuevo (Ctrl+N)", u"Crear archivo nuevo ITN", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::Open, u"Abrir...", u"Ctrl+O", u"Abrir (Ctrl+O)", u"Abrir archibo existente de ITN", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::OpenFavorites, u"Abrir Favoritos...", u"Alt+R", u"Abrir Favoritos (Alt+R)", u"Abrir Favoritos desde dispositivo GPS (Nav2)", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::Save, u"Guardar", u"Ctrl+S", u"Guardar (Ctrl+S)", u"Guarda el archivo ITN actual", KeyTables::MainAndMapPane, {}, false, SaveRule, nullptr, nullptr},
        {CommandId::SaveAs, u"Guardar Como...", u"Alt+S", u"Guardar Como (Alt+S)", u"Guarda el archivo ITN actual con un nuevo nombre", KeyTables::MainAndMapPane, {}, false, RowsBesideBase, nullptr, nullptr},
        {CommandId::Import, u"Importar...", u"Ctrl+I", u"Importar (Ctrl+I)", u"Importa un archivo existente como nuevos ITNs", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::Export, u"Exportar...", u"Ctrl+E", u"Exportar (Ctrl+E)", u"Exportar ITN seleccionado como un archivo nuevo", KeyTables::MainAndMapPane, {}, false, AnySelected, nullptr, nullptr},
        {CommandId::ConvertFormats, u"Convertir Formatos...", u"Alt+B", u"Convertir Formatos (Alt+B)", u"Convierte formatos de archivo para TomTom", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::Exit, u"Salir", u"Alt+F4", u"", u"Cierra el archivo de ITN actual y cierra la aplicacion", KeyTables::None, {}, false, nullptr, nullptr, nullptr},
        {CommandId::Undo, u"Deshacer", u"Ctrl+Z", u"Deshacer (Ctrl+Z)", u"Deshacer la ultima accion", KeyTables::MainAndMapPane, {}, false, CanUndo, nullptr, Core<UndoCommand>},
        {CommandId::Redo, u"Rehacer", u"Ctrl+Y", u"Rehacer (Ctrl+Y)", u"Rehacer la accion deshecha anteriormente", KeyTables::MainAndMapPane, {}, false, CanRedo, nullptr, Core<RedoCommand>},
        {CommandId::Add, u"Añadir", u"Enter", u"Añadir (Enter)", u"Añadir nuevo ITN", KeyTables::None, {}, false, nullptr, nullptr, AddEntry},
        {CommandId::Insert, u"Insertar", u"Ins", u"Insertar (Ins)", u"Inserta un nuevo ITN en la posicion seleccionada", KeyTables::MainAndMapPane, {}, false, OneSelected, nullptr, InsertEntry},
        {CommandId::CombineColumns, u"Combinar Columnas...", u"Ctrl+W", u"Combina Columnas (Ctrl+W)", u"Combina datos de la columna de una seleccion de ITN", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, Merge},
        {CommandId::Edit, u"Editar", u"F2", u"Editar (F2)", u"Edita el contenido del ITN", KeyTables::MainAndMapPane, {}, false, OneSelected, nullptr, EditEntry},
        {CommandId::Delete, u"Borrar", u"Del", u"Borrar (Del)", u"Borrar ITNs seleccionados", KeyTables::Main, {}, false, AnySelected, nullptr, Pressing<CommandId::Delete, DeleteSelected>},
        {CommandId::DeleteColumns, u"Borrar Columnas...", u"Ctrl+L", u"Borrar Columnas (Ctrl+L)", u"Borra los datos de columna de una seleccion de ITNs", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, ClearColumns},
        {CommandId::Cut, u"Cortar", u"Ctrl+X", u"Cortar (Ctrl+X)", u"Corta el ITN seleccionado en el portapapeles", KeyTables::Main, "Shift+Del", false, AnySelected, nullptr, [](CommandEnv& env, int) {
             if (CopyToClipboard(env)) DeleteSelectedRows(env.session, Text(TextId::StatusCut));
         }},
        {CommandId::Copy, u"Copiar", u"Ctrl+C", u"Copiar (Ctrl+C)", u"Copia el ITN en el portapapeles", KeyTables::Main, "Ctrl+Ins", false, AnySelected, nullptr, [](CommandEnv& env, int) { CopyToClipboard(env); }},
        {CommandId::Paste, u"Pegar", u"Ctrl+V", u"Pegar (Ctrl+V)", u"Pega el contenido del portapapeles en la posicion seleccionada", KeyTables::Main, "Shift+Ins", false, ClipboardHasEntries, nullptr, [](CommandEnv& env, int) { PasteFromClipboard(env); }},
        {CommandId::CopyCoordinates, u"Copiar Coordenadas", u"Alt+C", u"", u"Copias de las coordenadas de ITNs seleccionados en el portapapeles", KeyTables::MainAndMapPane, {}, false, OneSelected, nullptr, [](CommandEnv& env, int) { CopyCoordinatesToClipboard(env); }},
        {CommandId::PasteCoordinates, u"Pegar Coordenadas", u"Alt+V", u"", u"Pega las coordenadas desde el portapapeles en el ITN seleccionado", KeyTables::MainAndMapPane, {}, false, CanPasteCoordinates, nullptr, [](CommandEnv& env, int) { PasteCoordinatesFromClipboard(env); }},
        {CommandId::LookUpAddresses, u"Consultar Direcciones", u"Alt+A", u"Consultar Direcciones (Alt+A)", u"Consultas de las direcciones de ITNs por sus coordenadas", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, nullptr},
        {CommandId::Find, u"Buscar...", u"Ctrl+F", u"Buscar (Ctrl+F)", u"Buscar los ITNs especificados", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, Find},
        {CommandId::FindNext, u"Buscar Siguiente", u"F3", u"Buscar Siguiente (F3)", u"Busca el siguiente ITN especificado", KeyTables::MainAndMapPane, {}, false, SearchTextAndRows, nullptr, FindNextRow},
        {CommandId::Replace, u"Reemplazar...", u"Ctrl+H", u"Reemplazar (Ctrl+H)", u"Reemplazar ITNs especificados", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, Replace},
        {CommandId::ReplaceNext, u"Reemplazar Siguiente", u"F4", u"Reemplazar Siguiente (F4)", u"Reemplaza el ITN especificado y busca el siguiente", KeyTables::MainAndMapPane, {}, false, SearchTextAndRows, nullptr, ReplaceNextRow},
        {CommandId::CorrectCoordinates, u"Corregir Coordenadas", u"Alt+M", u"Corregir Coordenadas (Alt+T)", u"Corregir errores de coordenadas en ITNs seleccionados", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, Core<CorrectSelected>},
        {CommandId::CheckItns, u"Comprobar...", u"Ctrl+G", u"Comprobar (Ctrl+G)", u"Comprueba el contenido de ITNs", KeyTables::MainAndMapPane, {}, true, AnyRows, CheckResultsOpen, CheckItns},
        {CommandId::AddFavorite, u"Añadir Favorito", u"Ctrl+R", u"Añadir Favorito (Ctrl+R)", u"Guardar ITN seleccionados en Favoritos del dispositivo GPS (Nav2)", KeyTables::MainAndMapPane, {}, false, HomeServiceAndOneWithCoordinates, nullptr, nullptr},
        {CommandId::AddPois, u"Añadir POIs", u"Alt+X", u"Añadir POIs (Alt+X)", u"Enviar los ITNs seleccionados al Pinloom", KeyTables::MainAndMapPane, {}, false, SiblingAndSelection, nullptr, [](CommandEnv& env, int) { SendToSibling(env); }},
        {CommandId::SelectAll, u"Seleccionar Todo", u"Ctrl+A", u"", u"Selecciona todos los datos de ITNs", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, Core<SelectAllRows>},
        {CommandId::InvertSelection, u"Invertir Selección", u"Ctrl+B", u"", u"Alternar la seleccion de datos de ITN", KeyTables::MainAndMapPane, {}, false, AnyRows, nullptr, Core<InvertSelection>},
        {CommandId::MarkDestinations, u"Marcar Como Destinos", u"F7", u"Marcar Como Destinos (F7)", u"Marca ITNs como destinos", KeyTables::MainAndMapPane, {}, false, AnySelected, nullptr, Core<MarkDestinations>},
        {CommandId::MarkWaypoints, u"Marcar Como Puntos Referencia", u"F8", u"Marcar Como Puntos Referencia (F8)", u"Marca ITNs como puntos referencia", KeyTables::MainAndMapPane, {}, false, AnySelected, nullptr, Core<MarkWaypoints>},
        {CommandId::MarkToVisit, u"Marcar Como Visitar", u"F9", u"Marcar Como Visitar (F9)", u"Marca ITNs como visitar", KeyTables::MainAndMapPane, {}, false, OneSelected, nullptr, Core<MarkToVisit>},
        {CommandId::MarkVisited, u"Marcar Como Visitado", u"F10", u"Marcar Como Visitado (F10)", u"Marca ITNs como visitado", KeyTables::MainAndMapPane, {}, false, OneSelected, nullptr, Core<MarkVisited>},
        {CommandId::AutoRoute, u"Auto Ruta...", u"Alt+E", u"Auto Ruta (Alt+E)", u"Auto rutas ordena todos los ITNs", KeyTables::MainAndMapPane, {}, false, MoreThanTwoRows, nullptr, nullptr},
        {CommandId::MoveUp, u"Mover Arriba", u"Ctrl+U", u"Mover Arriba (Ctrl+U)", u"Mover ITNs seleccionados hacia arriba", KeyTables::MainAndMapPane, {}, false, CanMoveUp, nullptr, Pressing<CommandId::MoveUp, MoveUp>},
        {CommandId::MoveDown, u"Mover Abajo", u"Ctrl+D", u"Mover Abajo (Ctrl+D)", u"Mover ITNs seleccionados hacia abajo", KeyTables::MainAndMapPane, {}, false, CanMoveDown, nullptr, Pressing<CommandId::MoveDown, MoveDown>},
        {CommandId::Reverse, u"Reverso", u"Alt+N", u"Reverso (Alt+N)", u"Reverso el orden de todos los ITNs", KeyTables::MainAndMapPane, {}, false, CanReorder, nullptr, Pressing<CommandId::Reverse, ReverseRows>},
        {CommandId::ChooseBase, u"Elegir ITN Base", u"Ctrl+P", u"Elejir ITN Base (Ctrl+P)", u"Establece el ITN seleccionado como punto base para el calculo de distancias", KeyTables::MainAndMapPane, {}, false, CanChooseBase, nullptr, Core<ChooseBaseRow>},
        {CommandId::MyBase, u"Mi ITN Base...", u"Ctrl+M", u"Mi ITN Base (Ctrl+M)", u"Utiliza Mi ITN Base como punto base para el calculo de distancias", KeyTables::MainAndMapPane, {}, false, DistanceShown, nullptr, nullptr},
        {CommandId::SortAscending, u"Ordenar Ascendente", u"Ctrl+J", u"Ordenar Ascendente (Ctrl+J)", u"Ordena el Nombre de la columna de ITNs ascendente", KeyTables::MainAndMapPane, {}, false, CanReorder, nullptr, Sort<true, true>},
        {CommandId::SortDescending, u"Ordenar Descendente", u"Ctrl+K", u"Ordenar Descendente (Ctrl+K)", u"Ordena el Nombre de la columna de ITNs descendente", KeyTables::MainAndMapPane, {}, false, CanReorder, nullptr, Sort<false, true>},
        {CommandId::GoogleMaps, u"Google Maps", u"F5", u"Google Maps (F5)", u"Marca las posiciones de los ITNs por Google Maps", KeyTables::MainAndMapPane, {}, false, MapPageAvailable, nullptr, nullptr},
        {CommandId::GoogleEarth, u"Google Earth", u"F6", u"Google Earth (F6)", u"Marca las posiciones de los ITNs por Google Earth", KeyTables::MainAndMapPane, {}, false, EarthAvailable, nullptr, nullptr},
        {CommandId::QuickGpsFix, u"QuickGPSfix...", u"Ctrl+Q", u"QuickGPSfix (Ctrl+Q)", u"Actualizaciones de las efemerides de GPS (Nav2)", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::ShowMenuBar, u"Ver Barra Menú", u"Ctrl+Alt+M", u"", u"Mostrar u ocultar la barra de menú", KeyTables::MainAndMapPane, {}, true, nullptr, MenuBarShown, nullptr},
        {CommandId::ShowToolbar, u"Ver Barra Herramientas", u"Ctrl+Alt+T", u"", u"Mostrar u ocultar la barra de herramientas", KeyTables::MainAndMapPane, {}, true, nullptr, ToolbarShown, nullptr},
        {CommandId::LargeToolbar, u"Barra Herramientas Larga", u"", u"", u"Utiliza los iconos de la barra de herramientas grandes o pequenos", KeyTables::None, {}, true, ToolbarShown, LargeToolbar, nullptr},
        {CommandId::WrapToolbar, u"Auto Barra Herramientas", u"", u"", u"Auto envuelve la barra de herramientas de iconos", KeyTables::None, {}, true, ToolbarShown, WrapToolbar, nullptr},
        {CommandId::ToolbarColour, u"Color Barra Herramientas...", u"", u"", u"Cambia el color de fondo de la barra de herramientas", KeyTables::None, {}, false, ToolbarShown, nullptr, nullptr},
        {CommandId::CustomizeToolbar, u"Personalizar Barra Herramientas...", u"", u"", u"Personalizar la barra de herramientas de iconos", KeyTables::None, {}, false, ToolbarShown, nullptr, nullptr},
        {CommandId::TableFont, u"Ver Fuentes...", u"", u"Panel Font", u"Cambia el tipo de letra de la pantalla en la tabla de trabajo", KeyTables::None, {}, false, nullptr, nullptr, nullptr},
        {CommandId::BackgroundPicture, u"Image de Fondo...", u"", u"Panel Background", u"Cambia la imagen de fondo de la tabla de trabajo", KeyTables::None, {}, true, nullptr, BackgroundInUse, nullptr},
        {CommandId::ShowStatusBar, u"Ver Barra de Estado", u"Ctrl+Alt+S", u"", u"Mostrar u ocultar la barra de estado", KeyTables::MainAndMapPane, {}, true, nullptr, StatusBarShown, nullptr},
        {CommandId::Options, u"Opciones...", u"F12", u"Opciones (F12)", u"Cambia las opciones de la configuracion", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::HelpTomTom, u"TomTom", u"", u"TomTom", u"Visitar la web de TomTom", KeyTables::None, {}, false, nullptr, nullptr, nullptr},
        {CommandId::HelpForum, u"Foro Wayloom", u"", u"Foro Wayloom", u"Visitar el foro de usuarios de wayloom.example.org", KeyTables::None, {}, false, nullptr, nullptr, nullptr},
        {CommandId::HelpProduct, u"Wayloom", u"", u"Wayloom", u"Visitar la web del autor de la aplicacion", KeyTables::None, {}, false, nullptr, nullptr, nullptr},
        {CommandId::HelpMail, u"Cantactar con Autor", u"", u"Contactar con el Autor", u"Contactar por EMail con el autor de la aplicacion", KeyTables::None, {}, false, nullptr, nullptr, nullptr},
        {CommandId::About, u"Acerca de Wayloom...", u"F1", u"Acerca de Wayloom (F1)", u"Mostrar la informacion sobre la aplicacion acerca de", KeyTables::MainAndMapPane, {}, false, nullptr, nullptr, nullptr},
        {CommandId::LngFirst, u"Lng Delante", u"", u"", u"Colocar la columna Lng delante de la de Lat", KeyTables::None, {}, true, nullptr, LngFirst, Core<ToggleLngFirst>},
        {CommandId::DmsFormat, u"Coordenadas Formato g°m's\"", u"", u"", u"Mostrar coordenadas en formato g°.decimales ó g°m's\"", KeyTables::None, {}, true, nullptr, DmsFormat, Core<ReformatInDms>},
        {CommandId::CompassDirection, u"Coordenadas con Direcciones", u"", u"", u"Mostrar coordenadas con firmados o direcciones de la brújula", KeyTables::None, {}, true, nullptr, CompassDirection, Core<ReformatWithCompass>},
        {CommandId::FitColumns, u"Ajustar Ancho", u"", u"", u"Ajusta automaticamente los anchos de todas las columnas", KeyTables::None, {}, false, nullptr, nullptr, Core<FitAllColumns>},
        {CommandId::DeleteColumn, u"Borrar Columna", u"", u"", u"Borra todos los datos de la columna", KeyTables::None, {}, false, CoordinateColumnWithRows, nullptr, Core<ClearCoordinateColumn>},
        {CommandId::DeleteAddresses, u"Borrar Direcciones", u"", u"", u"Borra todo el texto de la columna seguida por @ caractere", KeyTables::None, {}, false, NameColumnWithRows, nullptr, Core<RemoveAddressSuffixes>},
        {CommandId::ShowDistance, u"Ver Distancia", u"", u"", u"Mostrar la columna Distancia", KeyTables::None, {}, true, nullptr, DistanceShown, Core<ToggleShowDistance>},
        {CommandId::MetricUnit, u"Unidad Metrica en Distancias", u"", u"", u"Utiliza unidades metricas o Inglesas para distancias", KeyTables::None, {}, true, nullptr, MetricUnit, Core<ToggleMetricUnit>},
        {CommandId::AdjacentDistance, u"Distancias Adyacentes", u"", u"", u"Mostrar las distancias entre los ITNs adyacentes", KeyTables::None, {}, true, DistanceShown, AdjacentDistances, Core<ShowAdjacentDistances>},
        {CommandId::BaseDistance, u"Distancia Base", u"", u"", u"Mostrar las distancias desde el punto base", KeyTables::None, {}, true, DistanceShown, BaseDistances, Core<ShowBaseDistances>},
        {CommandId::SortColumnAscending, u"Ordenar Ascendente", u"", u"", u"Ordena los datos de la columna ascendente", KeyTables::None, {}, false, CanSortColumn, nullptr, Sort<true, false>},
        {CommandId::SortColumnDescending, u"Ordenar Descendente", u"", u"", u"Ordena los datos de la columna descendente", KeyTables::None, {}, false, CanSortColumn, nullptr, Sort<false, false>},
        {CommandId::ContextMenuKey, {}, {}, {}, {}, KeyTables::Main, "Menu"},
        {CommandId::OpenStartupPath},
        {CommandId::Relayout},
        {CommandId::SelectRowIfNone},
    };
    constexpr CommandRule recent[RecentCommandCount] = {RecentListed<0>, RecentListed<1>, RecentListed<2>,
                                                        RecentListed<3>, RecentListed<4>, RecentListed<5>,
                                                        RecentListed<6>, RecentListed<7>, RecentListed<8>};
    for (int i = 0; i < RecentCommandCount; ++i) {
        CommandDefinition definition;
        definition.id = static_cast<CommandId>(ToInt(CommandId::OpenRecent0) + i);
        definition.enabled = recent[i];
        definitions.push_back(definition);
    }
    std::sort(definitions.begin(), definitions.end(), [](const CommandDefinition& a, const CommandDefinition& b) { return a.id < b.id; });
    return definitions;
}

}  // namespace

std::span<const CommandDefinition> BuiltInCommandDefinitions() {
    static const std::vector<CommandDefinition> definitions = MakeDefinitions();
    return definitions;
}

const CommandDefinition* FindDefinition(std::span<const CommandDefinition> definitions, int command) {
    const auto found = std::lower_bound(definitions.begin(), definitions.end(), command,
                                        [](const CommandDefinition& definition, int id) { return ToInt(definition.id) < id; });
    return found != definitions.end() && ToInt(found->id) == command ? &*found : nullptr;
}

const CommandDefinition* FindCommandText(int command) {
    const CommandDefinition* definition = FindDefinition(BuiltInCommandDefinitions(), command);
    return definition && !definition->menu.empty() ? definition : nullptr;
}

std::u16string PlainMenuText(std::u16string_view text) {
    std::u16string plain;
    int depth = 0;
    for (const char16_t c : text) {
        if (c == u'(') ++depth;
        else if (c == u')' && depth > 0) --depth;
        else if (depth == 0 && c != u'&') plain += c;
    }
    while (!plain.empty() && plain.back() == u' ') plain.pop_back();
    return plain;
}

}  // namespace wayloom
