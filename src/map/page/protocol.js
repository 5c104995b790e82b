// The page's markers and its protocol with the host: PutGoogleMaps, GetGoogleMaps and the page's
// one pending message.

var e_szGetGmData = "";      // the pending message, taken by GetGoogleMaps
var e_szStatusText = "";     // a text for the program's status bar, taken by TakeStatusText
var e_iSaid = 0;             // messages and texts left so far, shown in the title
var e_bMapReady = false;     // start-up finished; later script errors are swallowed
var e_jMap = null;
var e_jMarker = [];          // 0: the new-entry marker; 1..n: the table's entries in order
var e_jActive = null;        // the marker whose info window is open
var e_jHover = null;         // the marker under the pointer

// Script errors before the map stands tell the host to close the pane.
window.onerror = function()
{
	if (!e_bMapReady)
	{
		e_bMapReady = true;
		alert("No se puede usar el servicio de Google Maps\nPor favor vuelva a intentar por un momento");
		PutMessage("Terminate Google Maps");
	}
	return true;
};

function NewMarker(szTitle, fLat, fLng, bDest)
{
	var jPos = L.latLng(fLat, fLng);
	var jMarker = { szTitle: szTitle, jStored: jPos, jShown: jPos, bDest: !!bDest, bNewName: false,
		szNewName: "", bOnMap: false, szKey: "", jSection: null, jProj: null, iProjZoom: -1, jProjPos: null };
	UpdateKey(jMarker);
	return jMarker;
}

// What the host identifies an entry by: its name and stored position in wire form.
function UpdateKey(jMarker)
{
	jMarker.szKey = jMarker.szTitle + "\t" + WireText(jMarker.jStored.lng) + "\t" + WireText(jMarker.jStored.lat);
}

function IsPending(jMarker)
{
	return jMarker.bNewName || !jMarker.jShown.equals(jMarker.jStored);
}

function MarkerCount()
{
	return e_jMarker.length - 1;
}

function IndexOf(jMarker)
{
	return jMarker ? e_jMarker.indexOf(jMarker) : -1;
}

// Called by the generated LoadMarker, once per entry.
function AddMarker(szName, fLat, fLng, bDest, bAdd)
{
	var jMarker = NewMarker(szName, fLat, fLng, bDest);
	jMarker.bOnMap = !!bAdd;
	e_jMarker.push(jMarker);
}

// The host asks for the message and the status text when the page's title changes (and seldom
// otherwise), so that a page with nothing to say costs it nothing: each one left changes the title.
function RingHost()
{
	document.title = "Wayloom " + ++e_iSaid;
}

function PutMessage(szMessage)
{
	e_szGetGmData = szMessage;
	RingHost();
}

function PutStatusText(szText)
{
	e_szStatusText = szText;
	RingHost();
}

function LeaveMessage(szCmd, aFields)
{
	var szMessage = "<\t" + szCmd;
	for (var i = 0; aFields && i < aFields.length; i++)
		szMessage += "\t" + String(aFields[i]).replace(/\t/g, " ");
	PutMessage(szMessage);
}

function EntryFields(jMarker)
{
	return [jMarker.szTitle, WireText(jMarker.jStored.lng), WireText(jMarker.jStored.lat)];
}

function GetGoogleMaps()
{
	var szData = e_szGetGmData;
	e_szGetGmData = "";
	return szData;
}

function TakeStatusText()
{
	var szText = e_szStatusText;
	e_szStatusText = "";
	return szText;
}

// One row per entry marker: [k, title, lng, lat, dest, state], the displayed position.
function DescribeMarkers()
{
	var aRows = [];
	for (var k = 1; k < e_jMarker.length; k++)
	{
		var jMarker = e_jMarker[k];
		aRows.push([k, jMarker.szTitle, WireText(jMarker.jShown.lng), WireText(jMarker.jShown.lat),
			jMarker.bDest ? 1 : 0, IsPending(jMarker) ? "pending" : "stored"]);
	}
	return aRows;
}

function PutGoogleMaps(iPutCmd, iMarker, szName, szLng, szLat, bDestItn)
{
	EndHover();
	if (iPutCmd == 0 && iMarker > 0)
	{
		PutListEntry(iMarker, szName, szLng, szLat, bDestItn);
		return 0;
	}
	if (iPutCmd >= 18)
	{
		var k = ApplyNextPending(iPutCmd - 18 + 1);
		if (k)
			return k;
	}
	HideContextMenu();
	switch (iPutCmd)
	{
	case 0:  EndList(-iMarker - 1); break;
	case 1:  ShowEntry(iMarker); break;
	case 3:  CloseInfoWindow(); LeaveMessage("2"); break;
	case 4:  case 5:  e_bLngFirst = iPutCmd == 4; RefreshInfoWindow(); break;
	case 6:  case 7:  e_bDmsFormat = iPutCmd == 6; RefreshInfoWindow(); RefreshGraticule(); break;
	case 8:  case 9:  e_bCompassDir = iPutCmd == 8; RefreshInfoWindow(); RefreshGraticule(); break;
	case 10: case 11: e_bMetricUnit = iPutCmd == 10; RefreshInfoWindow(); RefreshRouteTotals(); RefreshElevation(); break;
	case 12: case 13: e_bUseCookie = iPutCmd == 12; break;
	case 14: case 15: e_bUpdateName = iPutCmd == 14; break;
	case 16: case 17: e_bFlashRoute = iPutCmd == 16; break;
	}
	return 0;
}

// Makes marker k carry the entry: the same entry further on is moved here (keeping its pending
// change), an unknown one gets a new marker, shown only when it lies in view. The markers from k on
// that no entry has claimed yet are looked through by key wherever they stand and the rest go at
// the list's end, so their order does not matter: the marker at k changes places with the one
// taking it (no shifting of the whole list, which made an insertion near the top cost a pass over
// the list for every later entry).
function PutListEntry(k, szName, szLng, szLat, bDestItn)
{
	var szKey = szName + "\t" + (szLng == "-0.00000" ? "0.00000" : szLng) + "\t" + (szLat == "-0.00000" ? "0.00000" : szLat);
	var jFound = null;
	for (var j = k; j < e_jMarker.length; j++)
	{
		if (e_jMarker[j].szKey == szKey)
		{
			jFound = e_jMarker[j];
			e_jMarker[j] = e_jMarker[k];
			e_jMarker[k] = jFound;
			break;
		}
	}
	if (!jFound)
	{
		jFound = NewMarker(szName, parseFloat(szLat), parseFloat(szLng), false);
		jFound.bOnMap = e_jMap.getBounds().contains(jFound.jStored);
		if (k < e_jMarker.length)
			e_jMarker.push(e_jMarker[k]);
		e_jMarker[Math.min(k, e_jMarker.length)] = jFound;
	}
	jFound.bDest = !!bDestItn && bDestItn != "0";
	if (jFound.bOnMap)
		RedrawMarkers();
}

// The list's closing call: markers past the n sent are gone.
function EndList(n)
{
	if (n < 0)
		return;
	var aGone = e_jMarker.splice(n + 1);
	if (aGone.indexOf(e_jActive) >= 0)
		CloseInfoWindow();
	RedrawMarkers();
	RoutesAfterList();
	RefreshInfoWindow();
}

function ShowEntry(k)
{
	if (k <= 0 || k > MarkerCount())
	{
		CloseInfoWindow();
		return;
	}
	var jMarker = e_jMarker[k];
	jMarker.bOnMap = true;
	if (!e_jMap.getBounds().contains(jMarker.jShown))
		e_jMap.panTo(jMarker.jShown, { animate: false });
	OpenInfoWindow(jMarker);
}

// The flush: applies the first pending change at index k or later; returns its index, or 0.
function ApplyNextPending(k)
{
	for (; k < e_jMarker.length; k++)
	{
		if (IsPending(e_jMarker[k]))
		{
			ApplyChange(e_jMarker[k]);
			return k;
		}
	}
	return 0;
}

// "Actualizar": tells the host the entry's new name and position, then takes them.
function ApplyChange(jMarker)
{
	var szNewName = e_bUpdateName && jMarker.bNewName ? jMarker.szNewName : jMarker.szTitle;
	LeaveMessage("2", EntryFields(jMarker).concat([szNewName, WireText(jMarker.jShown.lng), WireText(jMarker.jShown.lat)]));
	jMarker.szTitle = szNewName;
	jMarker.jStored = jMarker.jShown;
	jMarker.bNewName = false;
	jMarker.szNewName = "";
	UpdateKey(jMarker);
	RedrawMarkers();
	if (jMarker == e_jActive)
		RefreshInfoWindow();
}

// "Deshacer": back to the stored position, no proposed name.
function UndoChange(jMarker)
{
	jMarker.jShown = jMarker.jStored;
	jMarker.bNewName = false;
	jMarker.szNewName = "";
	RedrawMarkers();
	if (jMarker == e_jActive)
		RefreshInfoWindow();
}

function AnyPending()
{
	for (var k = 1; k < e_jMarker.length; k++)
		if (IsPending(e_jMarker[k]))
			return true;
	return false;
}

// The entry created from the new-entry marker or a search result is drawn at once, at the end;
// the host's list refresh then puts it where the table has it.
function AddEntryMarker(szName, jPos)
{
	var jMarker = NewMarker(szName, jPos.lat, jPos.lng, false);
	jMarker.bOnMap = true;
	e_jMarker.push(jMarker);
	RedrawMarkers();
	return jMarker;
}
