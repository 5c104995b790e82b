// Map types: three tile services and the built-in world map, which also stands in when no tile
// arrives (no network, or a server that never answers).

var MAP_TYPE_WORLD = 3;
var MAP_TYPE_MAX_ZOOM = [19, 17, 20, 18];
var OFFLINE_WAIT_MS = 5000;
var e_iMapType = -1;
var e_jTileLayer = null;
var e_jWorldLayer = null;
var e_jOfflineTimer = null;
var e_bOfflineSaid = false;

function InitMapTypes()
{
	for (var i = 0; i <= MAP_TYPE_WORLD; i++)
		document.getElementById("Mt" + i).onclick = SetMapType.bind(null, i, false);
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

	var szCredit = e_szMapData + " \u00A9" + new Date().getFullYear() +
		" <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a>";
	e_jTileLayer = L.tileLayer(e_jServices.tiles[i], { maxZoom: MAP_TYPE_MAX_ZOOM[i], attribution: szCredit });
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
		e_szStatusText = "El servidor de mapas no responde: se muestra el mapa del mundo sin conexión";
	}
}

// Country outlines from world-atlas, drawn on a canvas over a sea-coloured background.
function ShowWorld(bShow)
{
	L.DomUtil[bShow ? "addClass" : "removeClass"](e_jMap.getContainer(), "Offline");
	if (!bShow)
	{
		if (e_jWorldLayer)
			e_jMap.removeLayer(e_jWorldLayer);
		return;
	}
	if (!e_jWorldLayer)
	{
		var jCountries = topojson.feature(e_jWorldAtlas, e_jWorldAtlas.objects.countries);
		e_jWorldLayer = L.geoJSON(jCountries, { renderer: L.canvas({ padding: 0.5 }), interactive: false,
			style: { color: "#8a8a8a", weight: 1, fillColor: "#f2efe9", fillOpacity: 1 } });
		e_jWorldLayer.getAttribution = function() { return "Natural Earth"; };
	}
	e_jWorldLayer.addTo(e_jMap);
}
