// Entry markers drawn on one canvas (thousands of DOM icons would be far too slow), with the
// pointer's hover, click and drag worked out here by hit-testing the marker images.

var MARKER_WIDTH = 27, MARKER_HEIGHT = 34, MARKER_TIP_X = 13, MARKER_TIP_Y = 33;
var e_jMarkerCanvas = null;
var e_jMarkerBuffer = null;   // where the markers are drawn before the canvas shows them
var e_jMarkerImages = {};
var e_bRedrawQueued = false;
var e_jPress = null;           // the marker pressed with the left button, until released
var e_bSwallowClick = false;
var e_jLimitTimer = null;
var e_bAllDrawn = false;       // the last drawing showed every marker in its area with its image
var e_fDrawnAt = 0;            // when that drawing ended (performance.now())

// "Yellow" highlighted, "Blue" change pending, "Red" destination, "Orange" waypoint; the number
// is the marker's index, 100 for all from 100 on.
function MarkerImageName(k)
{
	var jMarker = e_jMarker[k];
	var szColour = jMarker == e_jHover || jMarker == e_jActive ? "Yellow" :
		IsPending(jMarker) ? "Blue" : jMarker.bDest ? "Red" : "Orange";
	return szColour + Math.min(k, 100);
}

function MarkerImage(szName)
{
	var jImage = e_jMarkerImages[szName];
	if (!jImage)
	{
		jImage = new Image();
		jImage.onload = RedrawMarkers;
		jImage.src = e_szMarkerImgUrl + szName + ".png";
		e_jMarkerImages[szName] = jImage;
	}
	return jImage;
}

function InitMarkerLayer()
{
	var jPane = e_jMap.createPane("ItnMarkers");
	jPane.style.zIndex = 450;
	jPane.style.pointerEvents = "none";
	e_jMarkerCanvas = L.DomUtil.create("canvas", "", jPane);
	if (typeof OffscreenCanvas == "function")
		e_jMarkerBuffer = new OffscreenCanvas(1, 1);
	e_jMap.on("moveend resize", RedrawMarkers);
	e_jMap.on("zoomstart", function() { e_jMarkerCanvas.style.visibility = "hidden"; });
	e_jMap.on("zoomend", function() { e_jMarkerCanvas.style.visibility = ""; RedrawMarkers(); });
	e_jMap.on("movestart", function() { clearTimeout(e_jLimitTimer); });
	e_jMap.on("moveend", function() { RestartLimitTimer(1000); });
	e_jMap.on("resize", function() { RestartLimitTimer(2000); });

	var jBox = e_jMap.getContainer();
	jBox.addEventListener("mousedown", OnMarkerPress, true);
	jBox.addEventListener("click", function(e)
	{
		if (e_bSwallowClick)
		{
			e_bSwallowClick = false;
			e.stopImmediatePropagation();
		}
	}, true);
	jBox.addEventListener("mousemove", OnMarkerHover, true);
	jBox.addEventListener("mouseleave", EndHover, true);
}

// When the markers were last drawn in full (performance.now()), or 0 while a drawing is due or an
// image has not arrived: hosts and tests wait on it and time the page with it.
function MarkersDrawnAt()
{
	return !e_bRedrawQueued && e_bAllDrawn ? e_fDrawnAt : 0;
}

function RedrawMarkers()
{
	if (!e_bRedrawQueued && e_jMarkerCanvas)
	{
		e_bRedrawQueued = true;
		requestAnimationFrame(DrawMarkers);
	}
}

// The canvas covers the view and a margin around it, so that a short pan shows markers at once. The
// markers are drawn on an OffscreenCanvas and the canvas takes the result in one drawImage:
// QtWebEngine (6.4, GPU off) makes every drawImage on a canvas element wait for the program's main
// thread, which was seconds for 10,000 markers, while an OffscreenCanvas draws on its own.
function DrawMarkers()
{
	e_bRedrawQueued = false;
	e_bAllDrawn = true;
	var jSize = e_jMap.getSize();
	var jMargin = jSize.multiplyBy(0.25).round();
	var jOrigin = e_jMap.containerPointToLayerPoint(jMargin.multiplyBy(-1));
	var jArea = jSize.add(jMargin.multiplyBy(2));
	var fRatio = window.devicePixelRatio || 1;
	var iWidth = Math.round(jArea.x * fRatio), iHeight = Math.round(jArea.y * fRatio);
	var jCanvas = e_jMarkerCanvas;
	var jTarget = e_jMarkerBuffer || jCanvas;
	L.DomUtil.setPosition(jCanvas, jOrigin);
	if (jCanvas.width != iWidth || jCanvas.height != iHeight)
	{
		jCanvas.width = iWidth;
		jCanvas.height = iHeight;
		jCanvas.style.width = jArea.x + "px";
		jCanvas.style.height = jArea.y + "px";
	}
	if (!iWidth || !iHeight)
	{
		e_fDrawnAt = performance.now();    // nothing to draw in a pane without area
		return;
	}
	if (jTarget.width != iWidth || jTarget.height != iHeight)
	{
		jTarget.width = iWidth;
		jTarget.height = iHeight;
	}
	var jContext = jTarget.getContext("2d");
	jContext.setTransform(fRatio, 0, 0, fRatio, 0, 0);
	jContext.clearRect(0, 0, jArea.x, jArea.y);
	var aOnTop = [];
	for (var k = 1; k <= e_jMarker.length; k++)
	{
		var i = k == e_jMarker.length ? 0 : k;    // the new-entry marker above the entries
		var jMarker = e_jMarker[i];
		if (!jMarker.bOnMap)
			continue;
		if (jMarker == e_jHover || jMarker == e_jActive)
			aOnTop.push(i);
		else
			DrawMarker(jContext, i, jOrigin, jArea);
	}
	for (var j = 0; j < aOnTop.length; j++)
		DrawMarker(jContext, aOnTop[j], jOrigin, jArea);
	if (jTarget != jCanvas)
	{
		var jShown = jCanvas.getContext("2d");
		jShown.clearRect(0, 0, iWidth, iHeight);
		jShown.drawImage(jTarget, 0, 0);
	}
	e_fDrawnAt = performance.now();
}

function DrawMarker(jContext, k, jOrigin, jArea)
{
	var jPoint = ProjectedPoint(e_jMarker[k]);
	var x = jPoint.x - jOrigin.x, y = jPoint.y - jOrigin.y;
	if (x < -MARKER_WIDTH || y < -MARKER_HEIGHT || x > jArea.x + MARKER_WIDTH || y > jArea.y + MARKER_HEIGHT)
		return;
	var jImage = MarkerImage(MarkerImageName(k));
	if (jImage.complete && jImage.naturalWidth)
		jContext.drawImage(jImage, Math.round(x - MARKER_TIP_X), Math.round(y - MARKER_TIP_Y));
	else
		e_bAllDrawn = false;
}

// A marker's layer point; its projection is kept until the zoom or its position changes.
function ProjectedPoint(jMarker)
{
	var iZoom = e_jMap.getZoom();
	if (jMarker.iProjZoom !== iZoom || jMarker.jProjPos !== jMarker.jShown)
	{
		jMarker.jProj = e_jMap.project(jMarker.jShown, iZoom);
		jMarker.iProjZoom = iZoom;
		jMarker.jProjPos = jMarker.jShown;
	}
	var jPixelOrigin = e_jMap.getPixelOrigin();
	return L.point(jMarker.jProj.x - jPixelOrigin.x, jMarker.jProj.y - jPixelOrigin.y);
}

// The topmost marker whose image covers a point of the map's container, or null. The point is put
// into the layer's pixels once; the markers' own projections are kept between pointer moves.
function MarkerAt(jPoint)
{
	var jAt = e_jMap.containerPointToLayerPoint(jPoint);
	var aFirst = [e_jActive, e_jHover, e_jMarker[0]];
	for (var i = 0; i < aFirst.length; i++)
		if (MarkerCovers(aFirst[i], jAt))
			return aFirst[i];
	for (var k = e_jMarker.length - 1; k >= 1; k--)
		if (MarkerCovers(e_jMarker[k], jAt))
			return e_jMarker[k];
	return null;
}

function MarkerCovers(jMarker, jAt)
{
	if (!jMarker || !jMarker.bOnMap)
		return false;
	var jTip = ProjectedPoint(jMarker);
	var x = jAt.x - (jTip.x - MARKER_TIP_X), y = jAt.y - (jTip.y - MARKER_TIP_Y);
	return x >= 0 && x < MARKER_WIDTH && y >= 0 && y < MARKER_HEIGHT - 8;
}

function OnMarkerHover(e)
{
	if (e_jPress)
		return;
	var jMarker = MarkerAt(e_jMap.mouseEventToContainerPoint(e));
	if (jMarker == e_jHover)
		return;
	EndHover();
	if (jMarker)
	{
		e_jHover = jMarker;
		e_jMap.getContainer().style.cursor = "pointer";
		HighlightSection(jMarker, true);
		RedrawMarkers();
	}
}

function EndHover()
{
	if (!e_jHover)
		return;
	HighlightSection(e_jHover, false);
	e_jHover = null;
	e_jMap.getContainer().style.cursor = "";
	RedrawMarkers();
}

function OnMarkerPress(e)
{
	if (e.button != 0)
		return;
	var jPoint = e_jMap.mouseEventToContainerPoint(e);
	var jMarker = MarkerAt(jPoint);
	if (!jMarker)
		return;
	// Taken before Leaflet sees it, so that the map does not pan under the marker.
	e.stopImmediatePropagation();
	e.preventDefault();
	HideContextMenu();
	var jTip = e_jMap.latLngToContainerPoint(jMarker.jShown);
	e_jPress = { jMarker: jMarker, jStart: jPoint, jOffset: jTip.subtract(jPoint), bDragging: false };
	document.addEventListener("mousemove", OnMarkerDrag, true);
	document.addEventListener("mouseup", OnMarkerRelease, true);
}

function OnMarkerDrag(e)
{
	var jPoint = e_jMap.mouseEventToContainerPoint(e);
	if (!e_jPress.bDragging && jPoint.distanceTo(e_jPress.jStart) < 3)
		return;
	e_jPress.bDragging = true;
	var jTip = jPoint.add(e_jPress.jOffset);
	var jMarker = e_jPress.jMarker;
	jMarker.jShown = ClampedLatLng(e_jMap.containerPointToLatLng(jTip));
	jMarker.bOnMap = true;
	ShowDragCross(jTip, jMarker.jShown);
	if (jMarker == e_jActive)
		e_jMap.closePopup();
	RedrawMarkers();
}

function OnMarkerRelease(e)
{
	document.removeEventListener("mousemove", OnMarkerDrag, true);
	document.removeEventListener("mouseup", OnMarkerRelease, true);
	var jPress = e_jPress;
	e_jPress = null;
	e_bSwallowClick = true;
	setTimeout(function() { e_bSwallowClick = false; }, 0);
	ShowDragCross(null);
	if (!jPress.bDragging)
		OnMarkerClick(jPress.jMarker);
	else if (e.ctrlKey)
		SnapToRoad(jPress.jMarker.jShown, function(jPos) { jPress.jMarker.jShown = jPos; OnMarkerDropped(jPress.jMarker); });
	else
		OnMarkerDropped(jPress.jMarker);
}

function ClampedLatLng(jPos)
{
	return L.latLng(Math.max(-85, Math.min(85, jPos.lat)), jPos.lng).wrap();
}

function ShowDragCross(jPoint, jPos)
{
	var jCross = document.getElementById("DragCross");
	var jInfo = document.getElementById("DragInfo");
	if (!jPoint)
	{
		jCross.style.display = jInfo.style.display = "none";
		return;
	}
	var jBox = e_jMap.getContainer().getBoundingClientRect();
	jCross.src = e_szMarkerImgUrl + "DragCross.png";
	jCross.style.left = (jBox.left + jPoint.x - 8) + "px";
	jCross.style.top = (jBox.top + jPoint.y - 8) + "px";
	jInfo.textContent = PositionText(jPos);
	jInfo.style.left = (jBox.left + jPoint.x + 12) + "px";
	jInfo.style.top = (jBox.top + jPoint.y + 12) + "px";
	jCross.style.display = jInfo.style.display = "block";
}

// "lng, lat" or "lat, lng" in the table's style.
function PositionText(jPos)
{
	var szLng = ShownCoordText(jPos.lng, true), szLat = ShownCoordText(jPos.lat, false);
	return e_bLngFirst ? szLng + ", " + szLat : szLat + ", " + szLng;
}

function OnMarkerClick(jMarker)
{
	if (IndexOf(jMarker) > 0)
		LeaveMessage("3", EntryFields(jMarker));
	OpenInfoWindow(jMarker);
}

// A dropped entry is selected in the table, turns blue, and proposes a name with its new address.
function OnMarkerDropped(jMarker)
{
	var bNew = IndexOf(jMarker) == 0;
	if (bNew)
		jMarker.jStored = jMarker.jShown;
	else
		LeaveMessage("3", EntryFields(jMarker));
	RedrawMarkers();
	RoutesAfterList();
	OpenInfoWindow(jMarker);
	var jPos = jMarker.jShown;
	LookUpAddress(jPos, function(szAddress)
	{
		if (!jMarker.jShown.equals(jPos) || szAddress == "")
			return;
		jMarker.szNewName = ProposedName(bNew ? jMarker.szNewName : jMarker.szTitle, szAddress);
		jMarker.bNewName = true;
		RedrawMarkers();
		if (jMarker == e_jActive)
			RefreshInfoWindow();
	});
}

function RestartLimitTimer(iDelay)
{
	clearTimeout(e_jLimitTimer);
	e_jLimitTimer = setTimeout(LimitToView, iDelay);
}

// Only markers in view stay on the map (and the one whose info window is open).
function LimitToView()
{
	var jBounds = e_jMap.getBounds();
	for (var k = 1; k < e_jMarker.length; k++)
	{
		var jMarker = e_jMarker[k];
		var bInView = jBounds.contains(jMarker.jShown);
		if (bInView || jMarker == e_jActive)
			jMarker.bOnMap = true;
		else if (!(e_jPress && e_jPress.jMarker == jMarker))
			jMarker.bOnMap = false;
	}
	RoutesToView(jBounds);
	RedrawMarkers();
}
