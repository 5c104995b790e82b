// The info window of a marker: its name, position, route section and the links that act on it.
// Names are put in as text, never as markup: they come from files of any origin.

var e_jInfoPopup = null;

function InitInfoWindow()
{
	e_jInfoPopup = L.popup({ offset: [0, -MARKER_TIP_Y + 4], maxWidth: 380, autoPanPadding: [20, 20] });
	e_jMap.on("popupclose", function(e)
	{
		if (e.popup == e_jInfoPopup)
		{
			e_jActive = null;
			StopSectionBlink();
			RedrawMarkers();
		}
	});
}

function OpenInfoWindow(jMarker)
{
	e_jActive = jMarker;
	jMarker.bOnMap = true;
	e_jInfoPopup.setLatLng(jMarker.jShown).setContent(InfoContent(jMarker));
	if (!e_jMap.hasLayer(e_jInfoPopup))
		e_jInfoPopup.openOn(e_jMap);
	StartSectionBlink(jMarker);
	RedrawMarkers();
}

function CloseInfoWindow()
{
	e_jMap.closePopup(e_jInfoPopup);
	e_jActive = null;
}

function RefreshInfoWindow()
{
	if (!e_jActive)
		return;
	if (IndexOf(e_jActive) < 0)
		CloseInfoWindow();
	else
		OpenInfoWindow(e_jActive);
}

function InfoContent(jMarker)
{
	var k = IndexOf(jMarker);
	var jRoot = Element("div");
	jRoot.id = "InfoWnd";
	jRoot.appendChild(Element("div", "Title", "ITN Info"));

	var jName = Element("div", "", "Nombre: ");
	var szName = jMarker.bNewName ? jMarker.szNewName : jMarker.szTitle;
	jName.appendChild(EditableValue(jMarker, szName, "", 0));
	jRoot.appendChild(jName);

	var jCoords = Element("div", "", "Coords: ");
	var jLng = EditableValue(jMarker, ShownCoordText(jMarker.jShown.lng, true), OtherCoordText(jMarker.jShown.lng, true), 1);
	var jLat = EditableValue(jMarker, ShownCoordText(jMarker.jShown.lat, false), OtherCoordText(jMarker.jShown.lat, false), 2);
	jCoords.appendChild(e_bLngFirst ? jLng : jLat);
	jCoords.appendChild(document.createTextNode(", "));
	jCoords.appendChild(e_bLngFirst ? jLat : jLng);
	jRoot.appendChild(jCoords);

	var jSection = SectionOf(jMarker);
	if (jSection)
	{
		jRoot.appendChild(Element("div", "", "Distancia: " + DistanceText(jSection.fMetres, e_bMetricUnit)));
		jRoot.appendChild(Element("div", "", "Duración: " + DurationText(jSection.fSeconds, true)));
	}
	var szArrival = ArrivalText(k);
	if (szArrival)
		jRoot.appendChild(Element("div", "Arrival", "Llegada: " + szArrival));

	var jLinks = Element("div", "Links");
	if (k == 0)
	{
		AddLink(jLinks, "Añadir", "OnAdd(0)");
		AddLink(jLinks, "Insertar", "OnInsert(0)");
		AddLink(jLinks, "Eliminar", "OnRemove(0)");
	}
	else
	{
		if (MarkerCount() > 1)
		{
			AddLink(jLinks, "Anterior", "OnShowPrev(" + k + ")");
			AddLink(jLinks, "Próximo", "OnShowNext(" + k + ")");
		}
		if (IsPending(jMarker))
		{
			AddLink(jLinks, "Actualizar", "OnUpdate(" + k + ")");
			AddLink(jLinks, "Deshacer", "OnUndo(" + k + ")");
		}
		AddLink(jLinks, "Borrar", "OnDelete(" + k + ")");
		if (jSection)
			AddLink(jLinks, "Sección", "OnShowSection(" + k + ")");
	}
	AddLink(jLinks, "Cerrar", "OnClose()");
	jRoot.appendChild(jLinks);
	return jRoot;
}

function Element(szTag, szClass, szText)
{
	var jElement = document.createElement(szTag);
	if (szClass)
		jElement.className = szClass;
	if (szText)
		jElement.textContent = szText;
	return jElement;
}

// Links are javascript: calls so that the host can name them in its status bar.
function AddLink(jParent, szText, szCall)
{
	var jLink = Element("a", "", szText);
	jLink.href = "javascript:" + szCall;
	jParent.appendChild(jLink);
}

// A value that opens the host's cell editor on its column when clicked (entries only).
function EditableValue(jMarker, szText, szTooltip, iColumn)
{
	var jValue = Element("span", "Value", szText);
	if (szTooltip)
		jValue.title = szTooltip;
	if (IndexOf(jMarker) > 0)
		jValue.onclick = function(e) { OnEditValue(jMarker, iColumn, e.ctrlKey); };
	return jValue;
}

// Waits up to a second for no text to be selected, so that selecting a value to copy it does not
// open the editor.
function OnEditValue(jMarker, iColumn, bCtrl)
{
	if (bCtrl)
		return;
	var iTries = 0;
	(function Try()
	{
		if (String(window.getSelection()) != "")
		{
			if (++iTries <= 10)
				setTimeout(Try, 100);
			return;
		}
		if (IndexOf(jMarker) > 0)
			LeaveMessage("5", EntryFields(jMarker).concat([iColumn]));
	})();
}

function OnShowPrev(k)
{
	StepTo(k <= 1 ? MarkerCount() : k - 1);
}

function OnShowNext(k)
{
	StepTo(k >= MarkerCount() ? 1 : k + 1);
}

function StepTo(k)
{
	if (k < 1 || k > MarkerCount())
		return;
	LeaveMessage("3", EntryFields(e_jMarker[k]));
	ShowEntry(k);
}

function OnUpdate(k)
{
	if (e_jMarker[k])
		ApplyChange(e_jMarker[k]);
	RoutesAfterList();
}

function OnUndo(k)
{
	if (e_jMarker[k])
		UndoChange(e_jMarker[k]);
	RoutesAfterList();
}

function OnDelete(k)
{
	var jMarker = e_jMarker[k];
	if (!jMarker || k == 0)
		return;
	LeaveMessage("4", EntryFields(jMarker));
	CloseInfoWindow();
	e_jMarker.splice(k, 1);
	RedrawMarkers();
	RoutesAfterList();
}

function OnClose()
{
	CloseInfoWindow();
}

// "Añadir" (bInsert false) or "Insertar" for the new-entry marker.
function OnAdd(k)
{
	AddFromNewMarker("0");
}

function OnInsert(k)
{
	AddFromNewMarker("1");
}

function AddFromNewMarker(szCmd)
{
	var jNew = e_jMarker[0];
	var jPos = jNew.jShown;
	LeaveMessage(szCmd, [jNew.szNewName, WireText(jPos.lng), WireText(jPos.lat)]);
	AddEntryMarker(jNew.szNewName, jPos);
	HideNewMarker();
	RoutesAfterList();
}

function OnRemove(k)
{
	HideNewMarker();
	RoutesAfterList();
}

function HideNewMarker()
{
	var jNew = e_jMarker[0];
	if (jNew == e_jActive)
		CloseInfoWindow();
	jNew.bOnMap = false;
	RedrawMarkers();
}

// A click on the map (Ctrl: on the nearest road) places the new-entry marker and proposes a name.
function OnMapClick(e)
{
	if (HideContextMenu())
		return;
	var jPos = ClampedLatLng(e.latlng);
	if (e.originalEvent && e.originalEvent.ctrlKey)
		SnapToRoad(jPos, PlaceNewMarker);
	else
		PlaceNewMarker(jPos);
}

function PlaceNewMarker(jPos)
{
	var jNew = e_jMarker[0];
	jNew.jStored = jNew.jShown = jPos;
	jNew.szNewName = NewEntryName(new Date());
	jNew.bNewName = true;
	UpdateKey(jNew);
	OpenInfoWindow(jNew);
	RoutesAfterList();
	LookUpAddress(jPos, function(szAddress)
	{
		if (!jNew.jShown.equals(jPos) || szAddress == "")
			return;
		jNew.szNewName = ProposedName(jNew.szNewName, szAddress);
		if (jNew == e_jActive)
			RefreshInfoWindow();
	});
}
