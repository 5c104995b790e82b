// Web lookups: addresses (Nominatim reverse geocoding, at most one request a second, answers kept
// for the run), the nearest road (OSRM), and the search bar (Nominatim search, asked only on
// Enter or the button) with its result markers.

var e_jAddressCache = {};
var e_aAddressQueue = [];
var e_iAddressNext = 0;        // time from which the next request may go
var e_bAddressWaiting = false;
var e_aLsResult = [];          // search results: { szName, jPos, jMarker }

// Calls fnDone with the address of a position, "" when none is known.
function LookUpAddress(jPos, fnDone)
{
	var szKey = WireText(jPos.lat) + "," + WireText(jPos.lng);
	if (szKey in e_jAddressCache)
		fnDone(e_jAddressCache[szKey]);
	else
	{
		e_aAddressQueue.push({ szKey: szKey, jPos: jPos, fnDone: fnDone });
		PumpAddresses();
	}
}

function PumpAddresses()
{
	if (e_bAddressWaiting || !e_aAddressQueue.length)
		return;
	var iWait = e_iAddressNext - Date.now();
	if (iWait > 0)
	{
		e_bAddressWaiting = true;
		setTimeout(function() { e_bAddressWaiting = false; PumpAddresses(); }, iWait);
		return;
	}
	var jAsk = e_aAddressQueue.shift();
	if (jAsk.szKey in e_jAddressCache)
	{
		jAsk.fnDone(e_jAddressCache[jAsk.szKey]);
		PumpAddresses();
		return;
	}
	e_iAddressNext = Date.now() + 1000;
	var szUrl = e_jServices.nominatim + "reverse?format=jsonv2&zoom=18&lat=" + jAsk.jPos.lat.toFixed(6) +
		"&lon=" + jAsk.jPos.lng.toFixed(6) + "&accept-language=" + encodeURIComponent(e_szGoogleLang);
	fetch(szUrl).then(function(r) { return r.json(); }).then(function(jData)
	{
		var szAddress = (jData && jData.display_name) || "";
		e_jAddressCache[jAsk.szKey] = szAddress;
		jAsk.fnDone(szAddress);
	}).catch(function() { jAsk.fnDone(""); }).then(PumpAddresses);
}

// Calls fnDone with the nearest point on a road, or the position itself when none is known.
function SnapToRoad(jPos, fnDone)
{
	var szUrl = e_jServices.osrm + "nearest/v1/driving/" + jPos.lng.toFixed(6) + "," + jPos.lat.toFixed(6);
	fetch(szUrl).then(function(r) { return r.json(); }).then(function(jData)
	{
		var aWhere = jData.waypoints && jData.waypoints[0] && jData.waypoints[0].location;
		fnDone(aWhere ? L.latLng(aWhere[1], aWhere[0]) : jPos);
	}).catch(function() { fnDone(jPos); });
}

function InitSearch()
{
	var jEdit = document.getElementById("LsEdit");
	jEdit.onkeydown = function(e) { if (e.key == "Enter") RunSearch(); };
	document.getElementById("LsButton").onclick = RunSearch;
	L.DomEvent.disableClickPropagation(document.getElementById("LsBar"));
}

function RunSearch()
{
	var szQuery = TrimBlanks(document.getElementById("LsEdit").value);
	ClearSearchResults();
	if (szQuery == "")
		return;
	var jView = e_jMap.getBounds();
	var szUrl = e_jServices.nominatim + "search?format=jsonv2&limit=10&q=" + encodeURIComponent(szQuery) +
		"&accept-language=" + encodeURIComponent(e_szGoogleLang) + "&viewbox=" +
		[jView.getWest(), jView.getNorth(), jView.getEast(), jView.getSouth()].map(function(f) { return f.toFixed(5); }).join(",");
	fetch(szUrl).then(function(r) { return r.json(); }).then(function(aFound)
	{
		var jBounds = L.latLngBounds([]);
		(aFound || []).forEach(function(jFound)
		{
			var jPos = L.latLng(Number(jFound.lat), Number(jFound.lon));
			var szDisplay = jFound.display_name || "";
			var szTitle = jFound.name || szDisplay.split(",")[0];
			var szAddress = szDisplay.indexOf(szTitle + ", ") == 0 ? szDisplay.substring(szTitle.length + 2) : szDisplay;
			var szName = TrimBlanks((szTitle + "@" + CleanAddress(szAddress)).replace(/[>|]/g, ""));
			var jResult = { szName: szName, jPos: jPos, jMarker: L.marker(jPos, { title: szTitle }) };
			var i = e_aLsResult.length;
			e_aLsResult.push(jResult);
			jResult.jMarker.bindPopup(SearchResultContent(szTitle, szAddress, i)).addTo(e_jMap);
			jBounds.extend(jPos);
		});
		if (jBounds.isValid())
			e_jMap.fitBounds(jBounds, { maxZoom: 16, padding: [40, 40] });
	}).catch(function() {});
}

function SearchResultContent(szTitle, szAddress, i)
{
	var jRoot = Element("div");
	jRoot.id = "InfoWnd";
	jRoot.appendChild(Element("div", "Title", szTitle));
	jRoot.appendChild(Element("div", "", szAddress));
	var jLinks = Element("div", "Links");
	AddLink(jLinks, "Añadir", "OnLsAdd(" + i + ")");
	AddLink(jLinks, "Insertar", "OnLsInsert(" + i + ")");
	jRoot.appendChild(jLinks);
	return jRoot;
}

function ClearSearchResults()
{
	e_aLsResult.forEach(function(jResult) { e_jMap.removeLayer(jResult.jMarker); });
	e_aLsResult = [];
}

function OnLsAdd(i)
{
	AddSearchResult(i, "0");
}

function OnLsInsert(i)
{
	AddSearchResult(i, "1");
}

function AddSearchResult(i, szCmd)
{
	var jResult = e_aLsResult[i];
	if (!jResult)
		return;
	var jPos = ClampedLatLng(jResult.jPos);
	LeaveMessage(szCmd, [jResult.szName, WireText(jPos.lng), WireText(jPos.lat)]);
	e_jMap.closePopup();
	AddEntryMarker(jResult.szName, jPos);
	RoutesAfterList();
}
