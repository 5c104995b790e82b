// The "Más..." layer list (Wikipedia, graticule, routes), the graticule with the pointer's
// coordinates, the Wikipedia articles near the view and the elevation at the pointer.

var LAYERS = { 2: "WLM_McWikipedia", 5: "WLM_McGraticule", 12: "WLM_McItnDirects" };
var GRATICULE_STEPS = [0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 30];
var e_bLayerOn = {};
var e_jGraticule = null;
var e_jWikiGroup = null;
var e_jWikiTimer = null;
var e_jElevTimer = null;
var e_fElevation = null;

function InitLayers()
{
	document.getElementById("McOuter").style.right = (10 + e_iMapListDelta) + "px";
	document.getElementById("McButton").onclick = function()
	{
		var jInner = document.getElementById("McInner");
		jInner.style.display = jInner.style.display == "block" ? "none" : "block";
	};
	L.DomEvent.disableClickPropagation(document.getElementById("McOuter"));
	e_jGraticule = L.layerGroup().addTo(e_jMap);
	e_jWikiGroup = L.layerGroup().addTo(e_jMap);
	for (var szIndex in LAYERS)
	{
		var i = Number(szIndex);
		var jLabel = document.getElementById("Mc" + i);
		var jBox = document.createElement("input");
		jBox.type = "checkbox";
		jBox.id = "McCheck" + i;
		jBox.checked = GetCookie(LAYERS[i]) == "1";
		jBox.onchange = OnLayerBox.bind(null, i, jBox);
		jLabel.insertBefore(jBox, jLabel.firstChild);
		SetLayer(i, jBox.checked);
	}
	e_jMap.on("moveend", function() { RefreshGraticule(); RestartWikiTimer(); });
	e_jMap.on("mousemove", OnPointerMove);
	e_jMap.on("mouseout", function() { clearTimeout(e_jElevTimer); });
}

function OnLayerBox(i, jBox)
{
	SetCookie(LAYERS[i], jBox.checked ? "1" : "0");
	if (i == 12)
		e_bRoutesForSheet = false;  // the user's choice now
	SetLayer(i, jBox.checked);
}

function SetLayer(i, bOn)
{
	e_bLayerOn[i] = bOn;
	if (i == 5)
	{
		document.getElementById("GrInfo").style.display = bOn ? "block" : "none";
		RefreshGraticule();
	}
	else if (i == 2)
	{
		e_jWikiGroup.clearLayers();
		RestartWikiTimer();
	}
	else if (i == 12)
		SetRoutes(bOn);
}

function OnPointerMove(e)
{
	if (e_bLayerOn[5])
		document.getElementById("GrInfo").textContent = PositionText(e.latlng.wrap());
	if (e_jServices.elevation)
	{
		clearTimeout(e_jElevTimer);
		e_jElevTimer = setTimeout(AskElevation.bind(null, e.latlng.wrap()), 250);
	}
}

// Lines every step degrees, the step chosen so that a handful cross the view, labelled in the
// table's coordinate style.
function RefreshGraticule()
{
	if (!e_jGraticule)
		return;
	e_jGraticule.clearLayers();
	if (!e_bLayerOn[5])
		return;
	var jBounds = e_jMap.getBounds();
	var fSpan = Math.min(jBounds.getEast() - jBounds.getWest(), 360);
	var fStep = GRATICULE_STEPS[GRATICULE_STEPS.length - 1];
	for (var i = 0; i < GRATICULE_STEPS.length; i++)
		if (fSpan / GRATICULE_STEPS[i] <= 8) { fStep = GRATICULE_STEPS[i]; break; }
	var fSouth = Math.max(jBounds.getSouth(), -85), fNorth = Math.min(jBounds.getNorth(), 85);
	var fWest = jBounds.getWest(), fEast = jBounds.getEast();
	var jStyle = { color: "#444", weight: 1, opacity: 0.45, interactive: false };
	for (var fLng = Math.ceil(fWest / fStep) * fStep; fLng <= fEast; fLng += fStep)
	{
		e_jGraticule.addLayer(L.polyline([[fSouth, fLng], [fNorth, fLng]], jStyle));
		AddGraticuleLabel(L.latLng(fNorth, fLng), ShownCoordText(L.latLng(0, fLng).wrap().lng, true), [-2, -4]);
	}
	for (var fLat = Math.ceil(fSouth / fStep) * fStep; fLat <= fNorth; fLat += fStep)
	{
		e_jGraticule.addLayer(L.polyline([[fLat, fWest], [fLat, fEast]], jStyle));
		AddGraticuleLabel(L.latLng(fLat, fWest), ShownCoordText(fLat, false), [-50, 12]);
	}
}

function AddGraticuleLabel(jPos, szText, aAnchor)
{
	var jText = Element("span", "", szText);
	var jIcon = L.divIcon({ className: "GrLabel", html: jText, iconSize: null, iconAnchor: aAnchor });
	e_jGraticule.addLayer(L.marker(jPos, { icon: jIcon, interactive: false, keyboard: false }));
}

function RestartWikiTimer()
{
	clearTimeout(e_jWikiTimer);
	if (e_bLayerOn[2] && e_jServices.wikipedia)
		e_jWikiTimer = setTimeout(LoadWikipedia, 600);
}

// The language's Wikipedia articles near the centre of the view (MediaWiki geosearch).
function LoadWikipedia()
{
	if (e_jMap.getZoom() < 9)
	{
		e_jWikiGroup.clearLayers();
		return;
	}
	var szLang = e_szWikiLayerId.replace("org.wikipedia.", "");
	var szApi = e_jServices.wikipedia.replace("{lang}", szLang);
	var jCentre = e_jMap.getCenter().wrap();
	var szUrl = szApi + "?action=query&list=geosearch&format=json&origin=*&gslimit=50&gsradius=10000&gscoord=" +
		jCentre.lat.toFixed(5) + "%7C" + jCentre.lng.toFixed(5);
	fetch(szUrl).then(function(r) { return r.json(); }).then(function(jData)
	{
		if (!e_bLayerOn[2])
			return;
		e_jWikiGroup.clearLayers();
		var aPages = (jData.query && jData.query.geosearch) || [];
		aPages.forEach(function(jPage)
		{
			var jContent = Element("div");
			var jLink = Element("a", "", jPage.title);
			jLink.href = szApi.replace(/\/w\/api\.php$/, "/wiki/") + encodeURIComponent(jPage.title.replace(/ /g, "_"));
			jLink.target = "_blank";
			jContent.appendChild(jLink);
			L.circleMarker([jPage.lat, jPage.lon], { radius: 6, color: "#333", weight: 2, fillColor: "#fff", fillOpacity: 1 })
				.bindPopup(jContent).addTo(e_jWikiGroup);
		});
	}).catch(function() {});
}

// The elevation at the pointer from an Open-Elevation style service: {"results":[{"elevation":m}]}.
function AskElevation(jPos)
{
	var szUrl = e_jServices.elevation + "?locations=" + jPos.lat.toFixed(5) + "," + jPos.lng.toFixed(5);
	fetch(szUrl).then(function(r) { return r.json(); }).then(function(jData)
	{
		var jResult = jData.results && jData.results[0];
		e_fElevation = jResult && typeof jResult.elevation == "number" ? jResult.elevation : null;
		RefreshElevation();
	}).catch(function() { e_fElevation = null; RefreshElevation(); });
}

function RefreshElevation()
{
	var jBox = document.getElementById("ElevInfo");
	if (!jBox || !e_jServices.elevation)
		return;
	jBox.style.display = "block";
	if (e_fElevation === null)
	{
		jBox.textContent = "?";
		return;
	}
	var szMetres = Math.round(e_fElevation) + " m", szFeet = Math.round(e_fElevation / 0.3048) + " pi";
	jBox.textContent = e_bMetricUnit ? szMetres + " (" + szFeet + ")" : szFeet + " (" + szMetres + ")";
}
