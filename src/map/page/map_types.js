// Map types: three tile services and the built-in world map, which also stands in when no tile
// arrives (no network, or a server that never answers). The credits: OpenStreetMap while any of
// its data is on the map (tiles, routes, search results), the tile style's makers, and Natural
// Earth for the world map's outlines.

var MAP_TYPE_WORLD = 3;
var MAP_TYPE_MAX_ZOOM = [19, 17, 20, 18];
var MAP_TYPE_CREDIT = ["", "\u00A9 <a href=\"https://opentopomap.org\">OpenTopoMap</a> (CC-BY-SA)",
	"<a href=\"https://www.cyclosm.org\">CyclOSM</a>"];
var OFFLINE_WAIT_MS = 5000;
var WORLD_DETAIL_ZOOM = 5;     // from about one country's size on, the 1:50m outlines
var e_iMapType = -1;
var e_jTileLayer = null;
var e_jWorldLayer = null;      // the 1:110m outlines, part of the page
var e_jWorld50Layer = null;    // the 1:50m ones, loaded the first time they are wanted
var e_bWorld50Asked = false;
var e_jOfflineTimer = null;
var e_bOfflineSaid = false;

function InitMapTypes()
{
	for (var i = 0; i <= MAP_TYPE_WORLD; i++)
		document.getElementById("Mt" + i).onclick = SetMapType.bind(null, i, false);
	e_jMap.on("zoomend", RefreshWorld);
}

function OsmCredit()
{
	return e_szMapData + " \u00A9 <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";
}

// The layer credits OpenStreetMap while it is on the map; the attribution control counts the
// layers that do, so the credit shows once however many there are.
function CreditOsm(jLayer)
{
	jLayer.on("add", function() { e_jMap.attributionControl.addAttribution(OsmCredit()); });
	jLayer.on("remove", function() { e_jMap.attributionControl.removeAttribution(OsmCredit()); });
	return jLayer;
}

function SetMapType(i, bFallback)
{
	if (i < 0 || i > MAP_TYPE_WORLD || (i != MAP_TYPE_WORLD && !e_jServices.tiles[i]))
		i = MAP_TYPE_WORLD;
	clearTimeout(e_jOfflineTimer);
	if (e_jTileLayer)
		e_jMap.removeLayer(e_jTileLayer);
	e_jTileLayer = null;
	e_iMapType = i;
	for (var j = 0; j <= MAP_TYPE_WORLD; j++)
		document.getElementById("Mt" + j).className = j == i ? "Current" : "";
	if (!bFallback)
		SetCookie("WLM_MapType", String(i));
	e_jMap.setMaxZoom(MAP_TYPE_MAX_ZOOM[i]);
	ShowWorld(i == MAP_TYPE_WORLD);
	if (i == MAP_TYPE_WORLD)
		return;

	e_jTileLayer = CreditOsm(L.tileLayer(e_jServices.tiles[i], { maxZoom: MAP_TYPE_MAX_ZOOM[i], attribution: MAP_TYPE_CREDIT[i] }));
	var bLoaded = false;
	e_jTileLayer.on("tileload", function()
	{
		bLoaded = true;
		clearTimeout(e_jOfflineTimer);
	});
	// Every tile of the view failed (refused, unknown host): no need to wait.
	e_jTileLayer.on("load", function()
	{
		if (!bLoaded)
			GoOffline();
	});
	e_jOfflineTimer = setTimeout(function() { if (!bLoaded) GoOffline(); }, OFFLINE_WAIT_MS);
	e_jTileLayer.addTo(e_jMap);
}

function GoOffline()
{
	if (e_iMapType == MAP_TYPE_WORLD)
		return;
	SetMapType(MAP_TYPE_WORLD, true);
	if (!e_bOfflineSaid)
	{
		e_bOfflineSaid = true;
		PutStatusText("El servidor de mapas no responde: se muestra el mapa del mundo sin conexión");
	}
}

// Country outlines from world-atlas (Natural Earth), drawn on a canvas over a sea-coloured background.
function ShowWorld(bShow)
{
	L.DomUtil[bShow ? "addClass" : "removeClass"](e_jMap.getContainer(), "Offline");
	if (bShow)
		RefreshWorld();
	else
		[e_jWorldLayer, e_jWorld50Layer].forEach(function(jLayer) { if (jLayer) e_jMap.removeLayer(jLayer); });
}

// The outlines for the zoom: the coarse ones for the world and its continents, the finer ones
// (once loaded) from a country's zoom on.
function RefreshWorld()
{
	if (e_iMapType != MAP_TYPE_WORLD)
		return;
	var bDetail = e_jMap.getZoom() >= WORLD_DETAIL_ZOOM;
	if (bDetail && !e_bWorld50Asked)
		LoadWorld50();
	if (!e_jWorldLayer)
		e_jWorldLayer = WorldLayer(e_jWorldAtlas);
	var jShown = bDetail && e_jWorld50Layer ? e_jWorld50Layer : e_jWorldLayer;
	var jHidden = jShown == e_jWorldLayer ? e_jWorld50Layer : e_jWorldLayer;
	jShown.addTo(e_jMap);
	if (jHidden)
		e_jMap.removeLayer(jHidden);
}

function WorldLayer(jAtlas)
{
	var jLayer = L.geoJSON(topojson.feature(jAtlas, jAtlas.objects.countries), { renderer: L.canvas({ padding: 0.5 }),
		interactive: false, style: { color: "#8a8a8a", weight: 1, fillColor: "#f2efe9", fillOpacity: 1 } });
	jLayer.getAttribution = function() { return "Natural Earth"; };
	return jLayer;
}

// world50.js lies beside world.js; a script, not data, since a file: page may not fetch files.
// Without it the coarse outlines stay.
function LoadWorld50()
{
	e_bWorld50Asked = true;
	var jWorld = document.querySelector("script[src$='/world.js']");
	if (!jWorld)
		return;
	var jScript = document.createElement("script");
	jScript.src = jWorld.src.replace(/world\.js$/, "world50.js");
	jScript.onload = function()
	{
		if (typeof e_jWorldAtlas50 == "undefined")
			return;
		e_jWorld50Layer = WorldLayer(e_jWorldAtlas50);
		RefreshWorld();
	};
	document.head.appendChild(jScript);
}
