// Texts the page shows and sends: coordinates, distances, durations, proposed names.

// Coordinates on the wire: signed degrees with five decimals, never "-0.00000".
function WireText(fValue)
{
	var szText = fValue.toFixed(5);
	return szText == "-0.00000" ? "0.00000" : szText;
}

// Degrees, minutes and seconds, rounded to whole hundred-thousandths of a degree first so that the
// seconds match the table's own display of the same value.
function DmsText(fValue)
{
	var szSign = fValue < 0 ? "-" : "";
	var iScaled = Math.floor(Math.abs(fValue) * 100000 + 0.5);
	var v = iScaled / 100000 + 0.000001388888888888889;
	var iDeg = Math.floor(v);
	var f1 = (v - iDeg) * 60, iMin = Math.floor(f1);
	var f2 = (f1 - iMin) * 60, iSec = Math.floor(f2);
	var iHun = Math.floor((f2 - iSec) * 100);
	return szSign + iDeg + "\u00B0 " + Pad2(iMin) + "' " + Pad2(iSec) + "." + Pad2(iHun) + "\"";
}

function Pad2(i)
{
	return (i < 10 ? "0" : "") + i;
}

// A coordinate in the table's display style; bLng picks E/W or N/S letters.
function CoordText(fValue, bLng, bDms, bCompass)
{
	var szText = bDms ? DmsText(fValue) : fValue.toFixed(5);
	if (!bCompass)
		return szText;
	var bNegative = szText.charAt(0) == "-";
	var szLetter = bLng ? (bNegative ? "W" : "E") : (bNegative ? "S" : "N");
	return szLetter + " " + (bNegative ? szText.substring(1) : szText);
}

function ShownCoordText(fValue, bLng)
{
	return CoordText(fValue, bLng, e_bDmsFormat, e_bCompassDir);
}

// The same coordinate in the other style (decimal <-> degrees-minutes-seconds), for tooltips.
function OtherCoordText(fValue, bLng)
{
	return CoordText(fValue, bLng, !e_bDmsFormat, e_bCompassDir);
}

function DistanceText(fMetres, bMetric)
{
	if (bMetric)
		return fMetres < 1000 ? Math.round(fMetres) + " m" : LongDistance(fMetres / 1000) + " km";
	var fFeet = fMetres / 0.3048;
	return fFeet < 528 ? Math.round(fFeet) + " pi" : LongDistance(fFeet / 5280) + " mi";
}

function LongDistance(f)
{
	return f < 100 ? f.toFixed(1) : String(Math.round(f));
}

// Both unit systems, the chosen one first: "12.3 km (7.6 mi)".
function BothDistances(fMetres)
{
	return DistanceText(fMetres, e_bMetricUnit) + " (" + DistanceText(fMetres, !e_bMetricUnit) + ")";
}

// bLong: the info window's words ("1 hora 5 minutos") instead of the boxes' letters ("1 h 5 m").
function DurationText(fSeconds, bLong)
{
	var iSeconds = Math.round(fSeconds);
	if (iSeconds < 60)
		return DurationPart(iSeconds, "s", "segundo", bLong);
	var iMinutes = Math.round(iSeconds / 60);
	if (iMinutes < 60)
		return DurationPart(iMinutes, "m", "minuto", bLong);
	return DurationPart(Math.floor(iMinutes / 60), "h", "hora", bLong) + " " +
		DurationPart(iMinutes % 60, "m", "minuto", bLong);
}

function DurationPart(i, szShort, szWord, bLong)
{
	return i + " " + (bLong ? szWord + (i == 1 ? "" : "s") : szShort);
}

// "Nuevo ITN 5/14 PM 3:07:09"
function NewEntryName(jDate)
{
	var iHour = jDate.getHours();
	var iHour12 = iHour % 12 == 0 ? 12 : iHour % 12;
	return "Nuevo ITN " + (jDate.getMonth() + 1) + "/" + jDate.getDate() + " " + (iHour < 12 ? "AM" : "PM") +
		" " + iHour12 + ":" + Pad2(jDate.getMinutes()) + ":" + Pad2(jDate.getSeconds());
}

// An address as names carry it: without the country of the page's own users, ">" and "|".
function CleanAddress(szAddress)
{
	return TrimBlanks(szAddress.replace(/, (España|Spain)/g, "").replace(/[>|]/g, ""));
}

function TrimBlanks(szText)
{
	return szText.replace(/^[ \u3000]+|[ \u3000]+$/g, "");
}

// The name a marker proposes once its address is known: the name before its last "@", then "@"
// and the address.
function ProposedName(szName, szAddress)
{
	var i = szName.lastIndexOf("@");
	var szBase = TrimBlanks(i < 0 ? szName : szName.substring(0, i));
	var szClean = CleanAddress(szAddress);
	return szClean == "" ? szBase : szBase + "@" + szClean;
}
