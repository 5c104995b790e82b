// Web lookups: addresses (Nominatim reverse geocoding, answers kept for the run), the nearest
// road (OSRM), and the search bar (Nominatim search, asked only on Enter or the button) with its
// result markers. Every request goes through its service's gate (request_gate.js).

var e_jAddressCache = {};      // "lat,lng": the promise of its address
var e_aLsResult = [];          // search results: { szName, jPos, jMarker }
var e_jLsGroup = null;         // their markers, crediting OpenStreetMap while shown
var e_iLsSearch = 0;           // the search whose answer is awaited

// Calls fnDone with the address of a position, "" when none is known.
function LookUpAddress(jPos, fnDone)
{
	var szKey = WireText(jPos.lat) + "," + WireText(jPos.lng);
	if (!(szKey in e_jAddressCache))
	{
		var szUrl = e_jServices.nominatim + "reverse?format=jsonv2&zoom=18&lat=" + jPos.lat.toFixed(6) +
			"&lon=" + jPos.lng.toFixed(6) + "&accept-language=" + encodeURIComponent(e_szGoogleLang);
		// A failure is not kept: the point is asked again next time.
		e_jAddressCache[szKey] = GatedFetch(e_jNominatimGate, szUrl).then(JsonAnswer).then(function(jData)
		{
			return (jData && jData.display_name) || "";
		}).catch(function() { delete e_jAddressCache[szKey]; return ""; });
	}
	e_jAddressCache[szKey].then(fnDone);
}

// Calls fnDone with the nearest point on a road, or the position itself when none is known.
function SnapToRoad(jPos, fnDone)
{
	var szUrl = e_jServices.osrm + "nearest/v1/driving/" + jPos.lng.toFixed(6) + "," + jPos.lat.toFixed(6);
	GatedFetch(e_jOsrmGate, szUrl).then(JsonAnswer).then(function(jData)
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
	jEdit.oninput = function() { ShowSearchNote(""); };
	L.DomEvent.disableClickPropagation(document.getElementById("LsBar"));
	e_jLsGroup = CreditOsm(L.layerGroup());
}

// Under the search box: why a search shows nothing ("" hides the line).
function ShowSearchNote(szText)
{
	var jNote = document.getElementById("LsNote");
	jNote.textContent = szText;
	jNote.style.display = szText ? "block" : "none";
}

function RunSearch()
{
	var szQuery = TrimBlanks(document.getElementById("LsEdit").value);
	ClearSearchResults();
	ShowSearchNote("");
	var iSearch = ++e_iLsSearch;
	if (szQuery == "")
		return;
	var jView = e_jMap.getBounds();
	var szUrl = e_jServices.nominatim + "search?format=jsonv2&limit=10&q=" + encodeURIComponent(szQuery) +
		"&accept-language=" + encodeURIComponent(e_szGoogleLang) + "&viewbox=" +
		[jView.getWest(), jView.getNorth(), jView.getEast(), jView.getSouth()].map(function(f) { return f.toFixed(5); }).join(",");
	GatedFetch(e_jNominatimGate, szUrl).then(JsonAnswer).then(function(aFound)
	{
		if (iSearch != e_iLsSearch)
			return;
		if (!Array.isArray(aFound))
			throw "not a list";
		var jBounds = L.latLngBounds([]);
		aFound.forEach(function(jFound)
		{
			var jPos = L.latLng(Number(jFound.lat), Number(jFound.lon));
			if (isNaN(jPos.lat) || isNaN(jPos.lng))
				return;
			var szDisplay = String(jFound.display_name || "");
			var szTitle = String(jFound.name || szDisplay.split(",")[0]);
			var szAddress = szDisplay.indexOf(szTitle + ", ") == 0 ? szDisplay.substring(szTitle.length + 2) : szDisplay;
			var szName = TrimBlanks((szTitle + "@" + CleanAddress(szAddress)).replace(/[>|]/g, ""));
			var jResult = { szName: szName, jPos: jPos, jMarker: L.marker(jPos, { title: szTitle }) };
			var i = e_aLsResult.length;
			e_aLsResult.push(jResult);
			jResult.jMarker.bindPopup(SearchResultContent(szTitle, szAddress, i)).addTo(e_jLsGroup);
			jBounds.extend(jPos);
		});
		if (!jBounds.isValid())
		{
			ShowSearchNote(e_szLsNone);
			return;
		}
		e_jLsGroup.addTo(e_jMap);
		e_jMap.fitBounds(jBounds, { maxZoom: 16, padding: [40, 40] });
	}).catch(function()
	{
		if (iSearch == e_iLsSearch)
			ShowSearchNote(e_szLsNoAnswer);
	});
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
	e_jLsGroup.clearLayers();
	e_jMap.removeLayer(e_jLsGroup);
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
