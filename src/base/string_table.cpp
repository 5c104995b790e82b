// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/string_table.h"

#include <charconv>

namespace wayloom {

std::u16string_view Text(TextId id) {
    switch (id) {
    // -- general
    case TextId::ProductName: return u"Wayloom";
    case TextId::Untitled: return u"Sin titulo";
    case TextId::StatusReady: return u"Listo";
    // -- table and model
    case TextId::StatusFitColumns: return u"Ajustar ancho de columnas...";
    case TextId::StatusUndo: return u"Deshacer la ultima accion...";
    case TextId::StatusRedo: return u"Rehacer la acción deshecha anteriormente...";
    case TextId::ColumnNameTitle: return u"Nombre";
    case TextId::ColumnLngTitle: return u"Lng";
    case TextId::ColumnLatTitle: return u"Lat";
    case TextId::ColumnOrdenTitle: return u"Orden";
    case TextId::ColumnDistanciaTitle: return u"Distancia";
    case TextId::BadLongitude: return u"El formato de coordenadas es erroneo\n\nRango de longitudes: [-180, 180]";
    case TextId::BadLatitude: return u"El formato de coordenadas es erroneo\n\nRango de latitudes: [-90, 90]";
    case TextId::EmptyName: return u"El nombre del ITN no puede estar vacío";
    // -- table and model: end
    // -- editing commands
    case TextId::StatusDeleteRows: return u"Borrar datos de ITN...";
    case TextId::StatusCut: return u"Cortar datos de ITN...";
    case TextId::StatusMergeColumns: return u"Combinar datos de columna...";
    case TextId::StatusClearColumns: return u"Eliminar datos de columna...";
    case TextId::StatusCorrectCoordinates: return u"Corregir coordenadas de ITN...";
    case TextId::StatusMarkDestinations: return u"Marca ITNs como destinos...";
    case TextId::StatusMarkWaypoints: return u"Marca ITNs como puntos referencia...";
    case TextId::StatusMarkToVisit: return u"Marca ITNs como visitart...";
    case TextId::StatusMarkVisited: return u"Marca ITNs como visitado...";
    case TextId::StatusMoveRows: return u"Mover datos ITN...";
    case TextId::StatusReverseRows: return u"Invierte el orden de los ITNs...";
    case TextId::StatusSortRows: return u"Ordenar datos ITN...";
    // -- editing commands: end
    // -- files and formats
    case TextId::FileContentWrong: return u"El contenido del archivo es incorrecto\n\n%s";
    case TextId::FileContentUnknown: return u"El contenido del archivo es desconocido\n\n%s";
    case TextId::OnlyRoutesOrTracks: return u"El archivo no contiene ITNs: sólo rutas o tracks";
    case TextId::DiskWriteDenied: return u"Acceso denegado al disco\nNo se puede guardar el archivo\n\n%s";
    case TextId::FileCannotOpen: return u"No se puede abrir el archivo\n\n%s";
    case TextId::FileNoMemory: return u"Espacio de memoria insuficiente\nNo puede terminar la operación del archivo\n\n%s";
    case TextId::FileCannotRead: return u"No se puede leer el archivo\n\n%s";
    case TextId::FileCannotSave: return u"No se puede guardar el archivo\n\n%s";
    case TextId::FileReadOnlyRetry: return u"Archivo de sólo lectura\n\n%s\n\nVuelva a intentar guardar el archivo?";
    case TextId::DeviceLimitQuestion: return u"Sólo el primer %d ITNs puede ser accesible por el dispositivo GPS\n¿Desea guardar el archivo de todos modos?";
    case TextId::DuplicatesDropped: return u"Eliminados %d ITNs duplicados";
    case TextId::ProgressReading: return u"Leyendo datos del archivo...  %d%%";
    case TextId::ProgressWriting: return u"Escribiendo datos en archivo...  %d%%";
    case TextId::ProgressImporting: return u"Importando datos del archivo...  %d%%";
    case TextId::ProgressExporting: return u"Exportando datos del archivo...  %d%%";
    case TextId::ProgressFavorites: return u"Leyendo datos de Favoritos...  %d%%";
    case TextId::FavoriteLabel: return u"Favorito";
    case TextId::HomeLabel: return u"Casa";
    case TextId::RecentDestinationLabel: return u"Destino reciente";
    case TextId::DuplicateDialogTitle: return u"Duplicados de Nombre ITNs";
    case TextId::DuplicateDialogExists: return u"El nombre del ITN ya existe";
    case TextId::DuplicateDialogHow: return u"Como procesar los datos de ITN?";
    case TextId::DuplicateDrop: return u"Eliminar";
    case TextId::DuplicateDropAll: return u"Eliminar Todo";
    case TextId::DuplicateKeep: return u"Guardar";
    case TextId::DuplicateKeepAll: return u"Guardar Todo";
    case TextId::SameFileDialogTitle: return u"Mismos Nombres de Archivos";
    case TextId::SameFileExists: return u"El nombre del archivo ya existe";
    case TextId::SameFileOverwrite: return u"Sobreescribir con el nuevo archivo?";
    case TextId::SameFileYes: return u"&Sí";
    case TextId::SameFileYesToAll: return u"Sí a &Todo";
    case TextId::SameFileNo: return u"&No";
    case TextId::SameFileNoToAll: return u"N&o a Todo";
    case TextId::SameFileCancel: return u"Cancelar";
    case TextId::ConvertingFiles: return u"Convertir ficheros...";
    case TextId::ConvertProgress: return u"Convertidos %d ficheros, convertir: %s, presione Esc para detener...";
    case TextId::ConvertedCount: return u"Convertidos %d ficheros";
    case TextId::DiskStructureWrong: return u"Estructura del disco es incorrecto\nNo se puede finalizar la operación de archivo";
    case TextId::FavoritesTitle: return u"Favorites";
    case TextId::ConvertTargetKml: return u"kml";
    case TextId::ConvertTargetGpx: return u"gpx";
    case TextId::ConvertTargetCsvAnsi: return u"csv (ANSI)";
    case TextId::ConvertTargetCsvUnicode: return u"csv (Unicode)";
    case TextId::ConvertTargetCsvUtf8: return u"csv (UTF-8)";
    case TextId::ConvertTargetAscAnsi: return u"asc (ANSI)";
    case TextId::ConvertTargetAscUnicode: return u"asc (Unicode)";
    case TextId::ConvertTargetAscUtf8: return u"asc (UTF-8)";
    case TextId::ConvertTargetPoiAnsi: return u"poi (ANSI)";
    case TextId::ConvertTargetPoiUnicode: return u"poi (Unicode)";
    case TextId::ConvertTargetPoiUtf8: return u"poi (UTF-8)";
    case TextId::ConvertTargetTxtAnsi: return u"txt (ANSI)";
    case TextId::ConvertTargetTxtUnicode: return u"txt (Unicode)";
    case TextId::ConvertTargetTxtUtf8: return u"txt (UTF-8)";
    case TextId::ConvertPassedOver: return u"Archivos omitidos:";
    case TextId::ConvertSourceNotAFile: return u"%s: no es un archivo normal y no se lee";
    case TextId::ConvertOutputLink: return u"%s: el destino %s es un enlace y no se reemplaza";
    case TextId::ConvertOutputReadOnly: return u"%s: el destino %s es de sólo lectura y no se reemplaza";
    case TextId::ConvertOutputNotAFile: return u"%s: el destino %s no es un archivo normal y no se reemplaza";
    // -- files and formats: end
    // -- window, status bar, file commands
    case TextId::MainClassName: return u"WayloomEd";
    case TextId::SiblingClassName: return u"PinloomEd";
    case TextId::SiblingProductName: return u"Pinloom";
    case TextId::CreditWrittenBy: return u"Wayloom developers";
    case TextId::CreditTranslatedBy: return u"Wayloom developers";
    case TextId::StartupFailWindows: return u"Error de la aplicación\nNo se puede crear ventanas requeridas";
    case TextId::InfoPanePattern: return u"  %s  %d - %d / %d  ";
    case TextId::InfoPaneLabel: return u"ITN";
    case TextId::SplitterHint: return u"Haga doble clic en el botón izquierdo para cerrar el panel de Google Maps";
    case TextId::ButtonOk: return u"Aceptar";
    case TextId::ButtonCancel: return u"Cancelar";
    case TextId::ButtonYes: return u"Sí";
    case TextId::ButtonNo: return u"No";
    case TextId::DialogOpenTitle: return u"Abrir";
    case TextId::DialogSaveAsTitle: return u"Guardar Como";
    case TextId::DialogImportTitle: return u"Importar";
    case TextId::DialogExportTitle: return u"Exportar";
    case TextId::FilterItn: return u"Fichero TomTom ITN";
    case TextId::FilterKml: return u"Fichero Google Earth";
    case TextId::FilterGpx: return u"Fichero GPS Exchange";
    case TextId::FilterGpi: return u"Fichero Garmin POI";
    case TextId::FilterCommaText: return u"Fichero Texto, Separado por Coma";
    case TextId::FilterOpelNavi: return u"Fichero Opel Navi, Separado por Coma";
    case TextId::FilterTabText: return u"Fichero Texto, Separado por Tab";
    case TextId::FilterCommaTextAnsi: return u"Fichero Texto, ANSI Separado por Coma";
    case TextId::FilterCommaTextUnicode: return u"Fichero Texto, Unicode Separado por Coma";
    case TextId::FilterCommaTextUtf8: return u"Fichero Texto, UTF-8 Separado por Coma";
    case TextId::FilterOpelNaviAnsi: return u"Fichero Opel Navi, ANSI Separado por Coma";
    case TextId::FilterOpelNaviUnicode: return u"Fichero Opel Navi, Unicode Separado por Coma";
    case TextId::FilterOpelNaviUtf8: return u"Fichero Opel Navi, UTF-8 Separado por Coma";
    case TextId::FilterTabTextAnsi: return u"Fichero Texto, ANSI Separado por Tab";
    case TextId::FilterTabTextUnicode: return u"Fichero Texto, Unicode Separado por Tab";
    case TextId::FilterTabTextUtf8: return u"Fichero Texto, UTF-8 Separado por Tab";
    case TextId::DiscardEmptyQuestion: return u"Cancelar el archivo ITN actual?\n\n%s";
    case TextId::SaveChangesQuestion: return u"Guarda el archivo actual?\n\n%s";
    case TextId::DropUnsupportedExtension: return u"La extensión de archivo no es compatible\n\n%s";
    case TextId::DropSeveralFiles: return u"Sólo puede abrir un archivo de ITN";
    case TextId::UnkeptDataSaveQuestion:
        return u"El archivo contiene rutas, tracks u otros datos que Wayloom no conserva; se perderán al guardar. "
               u"¿Desea guardar de todos modos?";
    case TextId::RecoveryOffer:
        return u"Wayloom no se cerró correctamente la última vez. Hay una copia de recuperación de los cambios "
               u"sin guardar de:\n\n%s\n\n¿Desea abrirla? (Si responde No, la copia se borrará.)";
    case TextId::RecoveryCannotWrite:
        return u"No se puede guardar la copia de recuperación de los cambios\n\n%s";
    // -- window, status bar, file commands: end
    // -- settings, menus, toolbar, recent files, appearance
    case TextId::OptionsTitle: return u"Opciones";
    case TextId::OptionsGroupGeneral: return u"General";
    case TextId::OptionsGroupMaps: return u"Google Maps";
    case TextId::OptionsLanguageLabel: return u"Idioma:";
    case TextId::OptionLabelShowMenuBar: return u"Ver barra menú";
    case TextId::OptionLabelShowToolbar: return u"Ver barra herramientas";
    case TextId::OptionLabelLargeToolbar: return u"Barra herramientas larga";
    case TextId::OptionLabelWrapToolbar: return u"Auto barra herramientas";
    case TextId::OptionLabelLngFirst: return u"Columna Lng delante";
    case TextId::OptionLabelDmsFormat: return u"Coordenadas formato g°m's\"";
    case TextId::OptionLabelCompassDirection: return u"Coordenadas con direcciones";
    case TextId::OptionLabelAutoColumn: return u"Ajuste auto ancho de columna";
    case TextId::OptionLabelRecentFile: return u"Archivos recientes";
    case TextId::OptionLabelFadeWindow: return u"Fundir in/out ventanas";
    case TextId::OptionLabelShadeTable: return u"Tapiz color en columnas";
    case TextId::OptionLabelShowDistance: return u"Ver columna Distancia";
    case TextId::OptionLabelMetricUnit: return u"Usar U. metrica en distancias";
    case TextId::OptionLabelShowStatusBar: return u"Ver barra de estado";
    case TextId::OptionLabelCheckName: return u"Ver duplicados nombre ITN";
    case TextId::OptionLabelAutoBP: return u"Auto insertar Mi ITN Base";
    case TextId::OptionLabelOpenLast: return u"Auto abrir archivo reciente";
    case TextId::OptionLabelBackupFile: return u"Guardar archivo";
    case TextId::OptionLabelGoogleMapsCookie: return u"Usar configuracion de Cookies";
    case TextId::OptionLabelGoogleMapsName: return u"Actualizar info Nombre";
    case TextId::OptionLabelGoogleMapsRoute: return u"Destellar IQ Routes";
    case TextId::LanguageSpain: return u"España";
    case TextId::LanguageUsa: return u"USA";
    case TextId::LanguageUk: return u"UK";
    case TextId::LanguageAustralia: return u"Australia";
    case TextId::LanguageTaiwan: return u"Taiwan";
    case TextId::LanguageChina: return u"China";
    case TextId::LanguageFrance: return u"France";
    case TextId::LanguageGermany: return u"Germany";
    case TextId::LanguageJapan: return u"Japan";
    case TextId::BadFileCount: return u"El número de la lista de archivos es erroneo\n\nRango de lista: [1, 9]";
    case TextId::BadBackupInterval: return u"El intervalo de tiempo para guardar el archivo es erroneo\n\nRange de intervalo: [1, 99] minutos";
    case TextId::OpenRecentHelp: return u"Abrir ultimo archivo";
    case TextId::DesktopFolderName: return u"Escritorio";
    case TextId::DocumentsFolderName: return u"Mis Documentos";
    case TextId::MenuFile: return u"Archivo";
    case TextId::MenuItn: return u"ITN";
    case TextId::MenuPlan: return u"Plan";
    case TextId::MenuTools: return u"Herramientas";
    case TextId::MenuHelp: return u"Ayuda";
    case TextId::MenuFileHelp: return u"Actualiza un archivo de ITN y salir de la aplicacion";
    case TextId::MenuItnHelp: return u"Edita el contenido de los datos de ITN";
    case TextId::MenuPlanHelp: return u"Mover o marcar la posicion de ITNs";
    case TextId::MenuToolsHelp: return u"Actualizaciones de las efemerides o cambiar las opciones de la aplicacion";
    case TextId::MenuHelpHelp: return u"Explora la informacion sobre la aplicacion";
    case TextId::PopupLargeIcons: return u"Iconos Grandes";
    case TextId::PopupWrapToolbar: return u"Auto Barra Herramientas";
    case TextId::PopupToolbarColour: return u"Color Fondo...";
    case TextId::PopupCustomize: return u"Personalizar...";
    case TextId::CustomizeTitle: return u"Personalizar barra de herramientas";
    case TextId::CustomizeAvailable: return u"Botones disponibles:";
    case TextId::CustomizeCurrent: return u"Botones de la barra de herramientas:";
    case TextId::CustomizeAdd: return u"Agregar ->";
    case TextId::CustomizeRemove: return u"<- Quitar";
    case TextId::CustomizeReset: return u"Restablecer";
    case TextId::CustomizeUp: return u"Subir";
    case TextId::CustomizeDown: return u"Bajar";
    case TextId::CustomizeClose: return u"Cerrar";
    case TextId::CustomizeSpacing: return u"Espacio:";
    case TextId::CustomizeSeparator: return u"Separador";
    case TextId::FontApplying: return u"Ajuste tipo letra en pantalla del panel de trabajo...";
    case TextId::FontColourLabel: return u"Color:";
    case TextId::ColourBlack: return u"Negro";
    case TextId::ColourMaroon: return u"Granate";
    case TextId::ColourGreen: return u"Verde";
    case TextId::ColourOlive: return u"Verde oliva";
    case TextId::ColourNavy: return u"Azul marino";
    case TextId::ColourPurple: return u"Morado";
    case TextId::ColourTeal: return u"Verde azulado";
    case TextId::ColourGrey: return u"Gris";
    case TextId::ColourSilver: return u"Plata";
    case TextId::ColourRed: return u"Rojo";
    case TextId::ColourLime: return u"Lima";
    case TextId::ColourYellow: return u"Amarillo";
    case TextId::ColourBlue: return u"Azul";
    case TextId::ColourFuchsia: return u"Fucsia";
    case TextId::ColourAqua: return u"Aguamarina";
    case TextId::ColourWhite: return u"Blanco";
    case TextId::PictureFilter: return u"Archivos de Imagen";
    case TextId::PictureTitle: return u"Panel Background";
    case TextId::ApplyButton: return u"&Aplicar";
    case TextId::MailFailed: return u"No se puede ejecutar la aplicación de correo electrónico predeterminado";
    case TextId::AboutTitle: return u"Acerca de Wayloom";
    case TextId::AboutVersion: return u"Versión %s";
    case TextId::AboutDescription: return u"Editor de itinerarios para navegadores TomTom";
    case TextId::AboutAddress: return u"wayloom.example.org";
    case TextId::ReplaceWrittenName: return u"%s ya existe.\n¿Desea reemplazarlo?";
    // -- cell editor
    case TextId::BadNameCharacters: return u"El nombre del ITN no puede incluir los siguientes caracteres:\n\n> |";
    case TextId::EmptyBaseCoordinates: return u"Las coordenadas del punto base no puede estar vacío";
    case TextId::NameAlreadyUsed: return u"El Nombre del ITN ya existe";
    case TextId::NewEntryName: return u"Nuevo ITN %s/%s %sM %s:%s:%s";
    case TextId::EditNameHint: return u"Escribe el nombre del ITN";
    case TextId::EditLngHint: return u"Escribe la longitud del ITN";
    case TextId::EditLatHint: return u"Escribe la latitud del ITN";
    case TextId::EditColumnKeysHint: return u"(Tab/Shift+Tab: Mover a la próximo/anterior columna)";
    // -- cell editor: end
    // -- editing dialogs
    case TextId::MergeTitle: return u"Combinar Datos Columna";
    case TextId::MergeFrontGroup: return u"Delante texto/columna";
    case TextId::MergeEndGroup: return u"Final texto/columna";
    case TextId::MergePartText: return u"Texto";
    case TextId::MergePartSerial: return u"Serial";
    case TextId::ClearTitle: return u"Borrar Datos Columna";
    case TextId::ClearColumnGroup: return u"Columna";
    case TextId::ClearLeadingNumber: return u"Nombre/Quitar número linea";
    case TextId::ClearTrailingNumber: return u"Nombre/Quitar numeración final";
    // -- editing dialogs: end
    // -- settings, menus, toolbar, recent files, appearance: end
    // -- clipboard
    case TextId::StatusCopy: return u"Copiar datos de ITN...";
    case TextId::StatusPaste: return u"Pegar datos de ITN...";
    case TextId::ClipboardUnavailable: return u"No se puede utilizar la función de portapapeles en este momento";
    case TextId::ClipboardNoMemory: return u"Espacio de memoria no es suficiente\nNo se puede finalizar la operación de portapapeles";
    // -- clipboard: end
    // -- folder browsers
    case TextId::ConvertFolderTitle: return u"Convertir Carpeta";
    case TextId::ConvertFolderBrowseTitle: return u"Posición de la carpeta:";
    case TextId::ConvertToItn: return u"Convertir a itn";
    case TextId::ConvertToTarget: return u"Convertir a";
    case TextId::FavoritesBrowserTitle: return u"Abrir Favoritos";
    case TextId::FavoritesBrowseTitle: return u"Posición de Favoritos:";
    case TextId::IncludeHomeAndRecent: return u"Incluye Casa y Destinos reciente";
    // -- folder browsers: end
    // -- map pane
    case TextId::MapShowing: return u"Mostrando Google Maps...";
    case TextId::MapUnavailable: return u"No se puede utilizar Google Maps para marcar las coordenadas de ITNs";
    case TextId::MapReadyShiftHint: return u"Listo  (Shift: Ocultar Ventana de Info, Ctrl+Clic: Chasquear a Carretera/Ruta)";
    case TextId::MapHintAdd: return u"Añade los datos identificados del ITN del marcador de información";
    case TextId::MapHintInsert: return u"Inserta los datos identificados del ITN del marcador de información";
    case TextId::MapHintRemove: return u"Eliminar el marcador del ITN en el mapa";
    case TextId::MapHintUpdate: return u"Actualiza los datos del ITN del marcador de información";
    case TextId::MapHintUndo: return u"Mueve el marcador a su posición original";
    case TextId::MapHintDelete: return u"Borra los datos del ITN del marcador de información";
    case TextId::MapHintShowPrev: return u"Mostrar la ubicación anterior del ITN";
    case TextId::MapHintShowNext: return u"Mostrar la siguiente ubicación del ITN";
    case TextId::MapHintShowSection: return u"Mostrar la sección completa del ITN";
    case TextId::MapHintSearch: return u"Busca cualquier ITNs cerca del marcador de información";
    case TextId::MapHintClose: return u"Cierra el marcador de información";
    case TextId::MapHintStart: return u"Establecer como Empezar ubicación de la IQ Routes";
    case TextId::MapHintFinish: return u"Establecer como Finalizar ubicación de la IQ Routes";
    case TextId::MapHintLsMore: return u"Mostrar más información asociados al ITN";
    case TextId::MapHintIqrStart: return u"Mueve a la Empezar ubicación";
    case TextId::MapHintIqrFinish: return u"Mueve a la Finalizar ubicación";
    case TextId::MapHintIqrRoute: return u"Mostrar la ruta completa";
    case TextId::MapHintIqrDirection: return u"Mostrar indicaciones de conducción basado en IQ Routes";
    case TextId::MapHintIqrReverse: return u"Reverso el Empezar y al Finalizar ubicaciones";
    case TextId::MapHintIqrRemove: return u"Eliminar IQ Routes información en el mapa";
    case TextId::MapHintIqrShowPrev: return u"Mostrar la indicación de conducción anterior";
    case TextId::MapHintIqrShowNext: return u"Mostrar la siguiente indicación de conducción";
    case TextId::MapHintIqrClose: return u"Cierra la ventana de indicaciones";
    // -- map pane: end
    // -- find and checks
    case TextId::StatusReplace: return u"Reemplazar datos de ITN...";
    case TextId::FindTitle: return u"Buscar ITNs";
    case TextId::ReplaceTitle: return u"Reemplazar ITNs";
    case TextId::FindTextGroup: return u"Texto";
    case TextId::FindLabel: return u"Buscar:";
    case TextId::ReplaceLabel: return u"Reemplazar por:";
    case TextId::FindCaseSensitive: return u"Mayusculas y minusculas";
    case TextId::FindNameOnly: return u"Sólo columna Nombre";
    case TextId::FindSelectAll: return u"Seleccionar todos los que coincidan";
    case TextId::ReplaceAllMatches: return u"Reemplazar todos los que coincidan";
    case TextId::CheckTitle: return u"Comprobar ITNs";
    case TextId::CheckGroup: return u"Seleccionar";
    case TextId::CheckSimilarNames: return u"Nombres similares";
    case TextId::CheckNearDistances: return u"Distancias cercanas";
    case TextId::CheckEmptyCoordinates: return u"Coordenadas vacias";
    case TextId::UnitKilometres: return u"km";
    case TextId::UnitMetres: return u"m";
    case TextId::UnitMiles: return u"mi";
    case TextId::UnitFeet: return u"pi";
    case TextId::BadDistanceNumber: return u"El formato de número de la distancia es erroneo";
    case TextId::ChecksDone: return u"Termine de comprobar los datos de ITN";
    case TextId::StatusCheckEmpty: return u"Comprobar coordenadas vacías de ITNs, presione Esc para detener...";
    case TextId::StatusCheckNear: return u"Comprobar distancias cercanas de ITNs, presione Esc para detener...";
    case TextId::StatusCheckSimilar: return u"Comprobar nombres similares de ITNs, presione Esc para detener...";
    case TextId::ResultsEmptyTitle: return u"Coordenadas vacias en ITNs";
    case TextId::ResultsNearTitle: return u"ITNs Cercanos";
    case TextId::ResultsSimilarTitle: return u"Nombres Similares de ITNs";
    case TextId::ResultsContinue: return u"&Continuar";
    case TextId::ResultsDelete: return u"&Borrar";
    case TextId::ResultsDeleteAll: return u"Borrar &Todo";
    case TextId::ResultsGoTo: return u"&Ir A";
    // -- find and checks: end
    // -- online services
    case TextId::LookupProgress: return u"Consultar %d / %d registros, presione Esc para detener...";
    case TextId::LookupNoConnection: return u"No se puede conectar a Google Maps";
    case TextId::LookupNoInformation: return u"No se puede consultar la información de direcciones";
    case TextId::LookupDenied: return u"No se puede utilizar el servicio de consulta\n\nPor favor vuelva a intentar más tarde";
    case TextId::CountrySpainLocal: return u"España";
    case TextId::CountrySpainEnglish: return u"Spain";
    case TextId::RouteEmptyCoordinates: return u"Al ordenar la ruta de los ITNs\nSus coordenadas no pueden estar vacias";
    case TextId::RouteProgress: return u"Ordenando rutas de los ITNs, presione Esc para detener...";
    case TextId::RouteNoConnection: return u"No se puede conectar a servicios de Google";
    case TextId::RouteNoInformation: return u"No se puede consultar la información de la distancia\n\nPor favor, vuelva a intentarlo más tarde.";
    case TextId::RouteNoRoad: return u"Las posiciones de los ITNs\n\n1. No son carreteras cercanas, ó\n2. No se pueden calcular las distancias\n\nPor favor, mueva las posiciones o borre los ITNs";
    case TextId::RouteStoppedEarly: return u"Ruta ordenada; la mejora se detuvo al agotar su tiempo";
    case TextId::RouteTitle: return u"Auto Ruta ITNs";
    case TextId::RouteModeGroup: return u"Modo viaje";
    case TextId::RouteLoop: return u"ITNs ida y vuelta";
    case TextId::RouteLoopNote: return u"ITN primera fila de la tabla es de inicio/fin";
    case TextId::RouteOneWay: return u"ITNs de un sólo sentido";
    case TextId::RouteOneWayNote: return u"ITN primera fila de la tabla es inicio";
    case TextId::RouteFixedEnd: return u"Especificar último ITN";
    case TextId::RouteFixedEndNote: return u"ITN de la última fila de la tabla es el final";
    case TextId::RouteDistanceGroup: return u"Indicaciones basadas en";
    case TextId::RouteRoad: return u"Distancias por carretera (más de 10 ITNs)";
    case TextId::RouteStraight: return u"Distancias de la linea (cualquier nº. de ITNs)";
    case TextId::RouteOptimize: return u"Optimizar";
    case TextId::BaseTitle: return u"Mi ITN Base";
    case TextId::BaseSet: return u"&Fijar";
    case TextId::BaseMoveUp: return u"&Mover Arriba";
    case TextId::BaseMoveDown: return u"M&over Abajo";
    case TextId::BaseAdd: return u"&Anadir";
    case TextId::BaseDelete: return u"&Borrar";
    case TextId::BaseDeleteAll: return u"Borrar &Todos";
    case TextId::BaseExportAll: return u"&Exportar Todos";
    case TextId::GpsFixTitle: return u"QuickGPSfix";
    case TextId::GpsFixStateGroup: return u"Estado";
    case TextId::GpsFixChipGroup: return u"Chip";
    case TextId::GpsFixGlobalLocate: return u"Global Locate";
    case TextId::GpsFixSirfStar: return u"SiRF Star";
    case TextId::GpsFixSaveGroup: return u"Guardar en";
    case TextId::GpsFixSave: return u"Guardar";
    case TextId::GpsFixRetry: return u"Reintentar";
    case TextId::GpsFixClose: return u"Cerrar";
    case TextId::GpsFixRunning: return u"Actualizando fichero de ephemeris, presione Esc para detener...";
    case TextId::GpsFixDetecting: return u"Reconociendo el chip del dispositivo GPS...";
    case TextId::GpsFixNoChip: return u"No se puede reconocer el chip de GPS";
    case TextId::GpsFixConnecting: return u"Conectar con la web de TomTom...";
    case TextId::GpsFixNoConnection: return u"No se puede conectar con la web de TomTom";
    case TextId::GpsFixCannotSave: return u"No se puede guardar el archivo de ephemeris";
    case TextId::GpsFixDownloading: return u"Descargando archivo de ephemeris... %d bytes";
    case TextId::GpsFixEmptyDownload: return u"No se puede descargar el archivo de ephemeris";
    case TextId::GpsFixWriteDenied: return u"Acceso denegado al disco\nNo se puede guardar el archivo\n\n%s";
    case TextId::GpsFixUnpacking: return u"Actualizar archivo de ephemeris...";
    case TextId::GpsFixCannotUpdate: return u"No se puede actualizar el archivo de ephemeris";
    case TextId::GpsFixDone: return u"Actualizar archivo de ephemeris";
    case TextId::VersionNewTitle: return u"La nueva versión está disponible";
    case TextId::VersionNewClick: return u"\nHaga clic para navegar por la página web de descarga";
    case TextId::LookupNoConnectionNominatim: return u"No se puede conectar al servicio de direcciones Nominatim (OpenStreetMap)";
    case TextId::RouteNoConnectionOsrm: return u"No se puede conectar al servicio de rutas OSRM";
    // -- online services: end
    // -- row drag and exchange
    case TextId::StatusSendEntries: return u"Enviar datos ITN...";
    case TextId::StatusReceiveEntries: return u"Recibir datos ITN...";
    case TextId::SendNoMemory: return u"Espacio de memoria no es suficiente\nNo se puede enviar datos de ITN";
    case TextId::SiblingBusy: return u"Pinloom está ocupado\nNo se puede enviar datos de ITN";
    case TextId::SiblingIncompatible: return u"Los datos no es compatible con Pinloom\nNo se puede enviar datos de ITN";
    case TextId::ReceiveNoMemory: return u"Espacio de memoria es erronea\nNo se pueden recibir datos de ITN";
    case TextId::ProgressSendEntries: return u"Enviar datos ITN...  %d%%, presione Esc para detener";
    case TextId::ExchangeUnavailable:
        return u"No se puede abrir el canal de intercambio con Pinloom y otras copias: envío y recepción de ITNs "
               u"desactivados";
    case TextId::SiblingUntrusted:
        return u"El programa que responde como Pinloom no pertenece a este usuario\nNo se puede enviar datos de ITN";
    // -- row drag and exchange: end
    }
    return u"";
}

std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
    std::u16string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            const char16_t c = pattern[i + 1];
            if (c == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if ((c == u's' || c == u'd') && next != args.end()) {
                out += *next++;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::u16string FormatText(TextId id, std::initializer_list<std::u16string_view> args) {
    return FormatText(Text(id), args);
}

std::u16string NumberText(long long value) {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::u16string(buffer, end);
}

}  // namespace wayloom
