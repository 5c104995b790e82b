// The map's context menu (Cm0..Cm13), the user's own location, and the Shift and Escape keys.

var e_jMenuPos = null;        // where the menu was opened
var e_jMyLocMarker = null;
var CM_ACTIONS = [
	function(p) { e_jMap.setZoomAround(p, e_jMap.getZoom() + 1); },
	function(p) { e_jMap.setZoomAround(p, e_jMap.getZoom() - 1); },
	function(p) { e_jMap.setView(p, e_jMap.getZoom() + 1); },
	function(p) { e_jMap.setView(p, e_jMap.getZoom() - 1); },
	function(p) { e_jMap.panTo(p); },
	function()  { ShowAllMarkers(); },
	function()  { CloseInfoWindow(); LeaveMessage("2"); },
	function()  { UndoAllMarkers(); },
	null, null, null,                  // IQ Routes: not offered
	function(p) { SetMyLocation(p); },
	function()  { MoveToMyLocation(); },
	function()  { RemoveMyLocation(); }
];

function InitContextMenu()
{
	e_jMap.on("contextmenu", OnContextMenu);
	e_jMap.on("movestart", HideContextMenu);
	for (var i = 0; i < CM_ACTIONS.length; i++)
	{
		var jItem = document.getElementById("Cm" + i);
		jItem.onmousedown = function(e) { e.stopPropagation(); };
		jItem.onclick = OnContextItem.bind(null, i);
	}
	L.DomEvent.disableClickPropagation(document.getElementById("ContextMenu"));
	var szMyLoc = GetCookie("WLM_MyLocation");
	if (szMyLoc)
		ShowMyLocationMarker(L.latLng(szMyLoc.split(",").map(Number)));
}

// Items and the states that disable them.
function MenuItemDisabled(i)
{
	switch (i)
	{
	case 0:  return e_jMap.getZoom() >= e_jMap.getMaxZoom();
	case 1:  return e_jMap.getZoom() <= 0;
	case 5:  return MarkerCount() == 0;
	case 6:  case 7: return !AnyPending();
	case 8:  case 9: case 10: return true;
	case 11: return !e_bUseCookie;
	case 12: case 13: return !GetCookie("WLM_MyLocation");
	}
	return false;
}

function OnContextMenu(e)
{
	if (e.originalEvent.shiftKey)
		return;
	e_jMenuPos = e.latlng;
	var jMenu = document.getElementById("ContextMenu");
	for (var i = 0; i < CM_ACTIONS.length; i++)
		document.getElementById("Cm" + i).className = MenuItemDisabled(i) ? "Disabled" : "";
	jMenu.style.display = "block";
	var jSize = e_jMap.getSize();
	jMenu.style.left = Math.max(0, Math.min(e.containerPoint.x, jSize.x - jMenu.offsetWidth - 2)) + "px";
	jMenu.style.top = Math.max(0, Math.min(e.containerPoint.y, jSize.y - jMenu.offsetHeight - 2)) + "px";
}

function OnContextItem(i)
{
	if (MenuItemDisabled(i))
		return;
	HideContextMenu();
	CM_ACTIONS[i](e_jMenuPos);
}

// Returns whether the menu was showing.
function HideContextMenu()
{
	var jMenu = document.getElementById("ContextMenu");
	if (!jMenu || jMenu.style.display != "block")
		return false;
	jMenu.style.display = "none";
	return true;
}

function ShowAllMarkers()
{
	var jBounds = L.latLngBounds([]);
	for (var k = 1; k < e_jMarker.length; k++)
		jBounds.extend(e_jMarker[k].jShown);
	if (jBounds.isValid())
		e_jMap.fitBounds(jBounds, { maxZoom: 18, padding: [30, 40] });
}

// "Deshacer todos los marcadores": the table's selection cleared, every marker back in place.
function UndoAllMarkers()
{
	LeaveMessage("3");
	for (var k = 1; k < e_jMarker.length; k++)
		if (IsPending(e_jMarker[k]))
			UndoChange(e_jMarker[k]);
	RoutesAfterList();
}

function SetMyLocation(jPos)
{
	SetCookie("WLM_MyLocation", jPos.lat.toFixed(6) + "," + jPos.lng.toFixed(6));
	SetCookie("WLM_MyMapZoom", String(e_jMap.getZoom()));
	ShowMyLocationMarker(jPos);
}

function MoveToMyLocation()
{
	var szMyLoc = GetCookie("WLM_MyLocation");
	if (szMyLoc)
		e_jMap.setView(L.latLng(szMyLoc.split(",").map(Number)), Number(GetCookie("WLM_MyMapZoom")) || 12);
}

function RemoveMyLocation()
{
	DeleteCookie("WLM_MyLocation");
	DeleteCookie("WLM_MyMapZoom");
	ShowMyLocationMarker(null);
}

function ShowMyLocationMarker(jPos)
{
	if (e_jMyLocMarker)
		e_jMap.removeLayer(e_jMyLocMarker);
	e_jMyLocMarker = null;
	if (!jPos)
		return;
	var jIcon = L.icon({ iconUrl: e_szMarkerImgUrl + "MyLocation.png", iconSize: [22, 22], iconAnchor: [11, 11] });
	e_jMyLocMarker = L.marker(jPos, { icon: jIcon, title: e_szMyLocTitle, interactive: false }).addTo(e_jMap);
}

// Shift held hides the info window and the route box; Escape closes the info window.
function InitKeys()
{
	document.addEventListener("keydown", function(e)
	{
		if (e.key == "Shift")
			L.DomUtil.addClass(document.body, "ShiftHeld");
		else if (e.key == "Escape")
		{
			HideContextMenu();
			CloseInfoWindow();
		}
	});
	document.addEventListener("keyup", function(e)
	{
		if (e.key == "Shift")
			L.DomUtil.removeClass(document.body, "ShiftHeld");
	});
	window.addEventListener("blur", function() { L.DomUtil.removeClass(document.body, "ShiftHeld"); });
}
