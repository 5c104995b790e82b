// The routes layer: OSRM driving directions between consecutive markers (the last one to the
// new-entry marker when it is placed), asked one section at a time through the routing service's
// gate (one request a second), with the totals in ItnDirInfo and the open marker's section
// blinking. While the layer is on, the map credits OpenStreetMap, whose data the routes are.

var SECTION_STYLE = { color: "#0000ff", weight: 7, opacity: 0.3, interactive: false };
var e_bRoutes = false;
var e_jRouteGroup = null;
var e_jRouteRenderer = null;
var e_aRouteQueue = [];
var e_bRouteBusy = false;
var e_jBlinkTimer = null;

function SetRoutes(bOn)
{
	e_bRoutes = bOn;
	if (!e_jRouteGroup)
	{
		e_jRouteRenderer = L.canvas({ padding: 0.5 });
		e_jRouteGroup = CreditOsm(L.layerGroup());
	}
	if (bOn)
		e_jRouteGroup.addTo(e_jMap);
	else
	{
		e_jMap.removeLayer(e_jRouteGroup);
		e_jRouteGroup.clearLayers();
		e_aRouteQueue = [];
		for (var k = 0; k < e_jMarker.length; k++)
			e_jMarker[k].jSection = null;
		StopSectionBlink();
	}
	RoutesAfterList();
	RefreshRouteTotals();
}

function PosKey(jPos)
{
	return WireText(jPos.lng) + "," + WireText(jPos.lat);
}

// The section a marker should have now: from its position to the next marker's, or null.
function WantedSection(k)
{
	var jNext = k < MarkerCount() ? e_jMarker[k + 1] : e_jMarker[0].bOnMap ? e_jMarker[0] : null;
	return jNext ? PosKey(e_jMarker[k].jShown) + ";" + PosKey(jNext.jShown) : null;
}

function SectionOf(jMarker)
{
	return e_bRoutes && jMarker.jSection && jMarker.jSection.jLine ? jMarker.jSection : null;
}

// After any change of the markers: sections whose ends moved are dropped and asked again.
function RoutesAfterList()
{
	if (!e_bRoutes)
		return;
	// Sets, so that a long list is looked through once, not once per marker or line.
	var jQueued = new Set(e_aRouteQueue);
	var jListed = new Set(e_jMarker.slice(1));
	for (var k = 1; k < e_jMarker.length; k++)
	{
		var jMarker = e_jMarker[k];
		var szWanted = WantedSection(k);
		if (jMarker.jSection && jMarker.jSection.szKey != szWanted)
			jMarker.jSection = null;
		if (szWanted && !jMarker.jSection && !jQueued.has(jMarker))
		{
			e_aRouteQueue.push(jMarker);
			jQueued.add(jMarker);
		}
	}
	e_jRouteGroup.eachLayer(function(jLine)
	{
		if (!jLine.jOwner.jSection || jLine.jOwner.jSection.jLine != jLine || !jListed.has(jLine.jOwner))
			e_jRouteGroup.removeLayer(jLine);
	});
	RefreshRouteTotals();
	PumpRoutes();
}

function PumpRoutes()
{
	if (e_bRouteBusy || !e_bRoutes)
		return;
	var jMarker, k, szWanted;
	do
	{
		jMarker = e_aRouteQueue.shift();
		if (!jMarker)
			return;
		k = IndexOf(jMarker);
	} while (k < 1 || jMarker.jSection || !(szWanted = WantedSection(k)));
	e_bRouteBusy = true;
	var szUrl = e_jServices.osrm + "route/v1/driving/" + szWanted + "?overview=full&geometries=geojson";
	GatedFetch(e_jOsrmGate, szUrl).then(JsonAnswer).then(function(jData)
	{
		var jRoute = jData.routes && jData.routes[0];
		jMarker.jSection = { szKey: szWanted, jLine: null };
		if (jRoute && WantedSection(IndexOf(jMarker)) == szWanted)
		{
			var aPoints = jRoute.geometry.coordinates.map(function(c) { return [c[1], c[0]]; });
			var jLine = L.polyline(aPoints, L.extend({ renderer: e_jRouteRenderer }, SECTION_STYLE));
			jLine.jOwner = jMarker;
			jMarker.jSection = { szKey: szWanted, jLine: jLine, fMetres: jRoute.distance, fSeconds: jRoute.duration };
			if (e_jMap.getBounds().intersects(jLine.getBounds()))
				e_jRouteGroup.addLayer(jLine);
		}
		RouteAnswered(jMarker);
	}).catch(function(e)
	{
		// Too many queries: the same section again, when the gate next lets a request through.
		if (e == 429)
			e_aRouteQueue.unshift(jMarker);
		else
			jMarker.jSection = { szKey: szWanted, jLine: null };
		RouteAnswered(jMarker);
	});
}

function RouteAnswered(jMarker)
{
	e_bRouteBusy = false;
	RefreshRouteTotals();
	if (jMarker == e_jActive)
	{
		RefreshInfoWindow();
	}
	PumpRoutes();
}

function RefreshRouteTotals()
{
	var jBox = document.getElementById("ItnDirInfo");
	if (!jBox)
		return;
	jBox.style.display = e_bRoutes ? "block" : "none";
	if (!e_bRoutes)
		return;
	var fMetres = 0, fSeconds = 0;
	for (var k = 1; k < e_jMarker.length; k++)
	{
		var jSection = SectionOf(e_jMarker[k]);
		if (jSection)
		{
			fMetres += jSection.fMetres;
			fSeconds += jSection.fSeconds;
		}
	}
	jBox.textContent = "Distancia: " + BothDistances(fMetres) + "  Duración: " + DurationText(fSeconds, false);
}

// Sections out of view are taken off the map while the map stands still elsewhere.
function RoutesToView(jBounds)
{
	if (!e_bRoutes)
		return;
	for (var k = 1; k < e_jMarker.length; k++)
	{
		var jSection = SectionOf(e_jMarker[k]);
		if (!jSection)
			continue;
		if (jBounds.intersects(jSection.jLine.getBounds()))
			e_jRouteGroup.addLayer(jSection.jLine);
		else
			e_jRouteGroup.removeLayer(jSection.jLine);
	}
}

function HighlightSection(jMarker, bOn)
{
	var jSection = SectionOf(jMarker);
	if (jSection)
		jSection.jLine.setStyle(bOn ? { color: "#ffd600", opacity: 0.8 } : SECTION_STYLE);
}

function StartSectionBlink(jMarker)
{
	StopSectionBlink();
	var jSection = SectionOf(jMarker);
	if (!jSection)
		return;
	var bRed = false;
	e_jBlinkTimer = setInterval(function()
	{
		bRed = !bRed;
		jSection.jLine.setStyle({ color: bRed ? "#ff0000" : "#0000ff", opacity: bRed ? 0.6 : 0.3 });
	}, 1000);
}

function StopSectionBlink()
{
	if (!e_jBlinkTimer)
		return;
	clearInterval(e_jBlinkTimer);
	e_jBlinkTimer = null;
	for (var k = 1; k < e_jMarker.length; k++)
	{
		var jSection = SectionOf(e_jMarker[k]);
		if (jSection)
			jSection.jLine.setStyle(SECTION_STYLE);
	}
}

function OnShowSection(k)
{
	var jSection = e_jMarker[k] && SectionOf(e_jMarker[k]);
	if (jSection)
		e_jMap.fitBounds(jSection.jLine.getBounds(), { padding: [40, 40] });
}

// The trip sheet's arrival at each marker (index k - 1 for marker k), shown in the info windows;
// null while no sheet is open. An open sheet turns the routes layer on, so that each leg's road is
// drawn, and off again when it closes unless the user chose the layer meanwhile.
var e_aArrivals = null;
var e_bRoutesForSheet = false;

function SetArrivalTimes(aTimes)
{
	e_aArrivals = aTimes && aTimes.length ? aTimes : null;
	if (e_aArrivals && !e_bRoutes)
	{
		e_bRoutesForSheet = true;
		SetRoutes(true);
	}
	else if (!e_aArrivals && e_bRoutesForSheet)
	{
		e_bRoutesForSheet = false;
		SetRoutes(false);
	}
	var jBox = document.getElementById("McCheck12");
	if (jBox)
		jBox.checked = e_bRoutes;
	RefreshInfoWindow();
}

function ArrivalText(k)
{
	return e_aArrivals && k >= 1 && typeof e_aArrivals[k - 1] == "string" ? e_aArrivals[k - 1] : "";
}

// The leg from marker k to the next one fills the map: its road when known, else its two markers.
function ShowLeg(k)
{
	var jSection = e_jMarker[k] && SectionOf(e_jMarker[k]);
	if (jSection)
		e_jMap.fitBounds(jSection.jLine.getBounds(), { padding: [40, 40] });
	else if (k >= 1 && k < MarkerCount())
		e_jMap.fitBounds(L.latLngBounds([e_jMarker[k].jShown, e_jMarker[k + 1].jShown]), { padding: [40, 40], maxZoom: 18 });
}
