// Start-up: the map, its controls and markers, the first view, then the ready message.

function OnLoad()
{
	e_jMap = L.map("Map", { doubleClickZoom: false, scrollWheelZoom: true, zoomSnap: 1, minZoom: 0 });
	L.control.scale({ maxWidth: 292, position: "bottomleft" }).addTo(e_jMap);

	var jNew = NewMarker("Nuevo ITN", 90, 180, false);
	jNew.bNewName = true;
	e_jMarker = [jNew];
	LoadMarker(null);
	SetInitialView();

	InitMarkerLayer();
	InitInfoWindow();
	InitContextMenu();
	InitKeys();
	InitSearch();
	InitMapTypes();
	SetMapType(Number(GetCookie("WLM_MapType") || 0), true);
	e_jMap.on("click", OnMapClick);
	InitLayers();
	RedrawMarkers();

	e_bMapReady = true;
	PutMessage("Wayloom");
}

// All entries in view; without entries the stored location, else the whole world.
function SetInitialView()
{
	if (MarkerCount() > 0)
	{
		var jBounds = L.latLngBounds([]);
		for (var k = 1; k < e_jMarker.length; k++)
			jBounds.extend(e_jMarker[k].jStored);
		e_jMap.fitBounds(jBounds, { maxZoom: 18, padding: [30, 40], animate: false });
		return;
	}
	var szMyLoc = GetCookie("WLM_MyLocation");
	if (szMyLoc)
		e_jMap.setView(L.latLng(szMyLoc.split(",").map(Number)), Number(GetCookie("WLM_MyMapZoom")) || 12);
	else
		e_jMap.setView([0, 0], 2);
}
