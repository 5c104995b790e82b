// The page's remembered state, kept 14 days while e_bUseCookie is on. A file: page often may not
// set cookies; local storage then keeps the same names.

var COOKIE_LIFE_MS = 1209600000;

function SetCookie(szName, szValue)
{
	if (!e_bUseCookie)
		return;
	var iUntil = Date.now() + COOKIE_LIFE_MS;
	try
	{
		document.cookie = szName + "=" + encodeURIComponent(szValue) + "; expires=" + new Date(iUntil).toUTCString() + "; path=/";
	}
	catch (e) {}
	if (DocumentCookie(szName) === null)
	{
		try { localStorage.setItem(szName, JSON.stringify({ v: szValue, t: iUntil })); } catch (e) {}
	}
}

function GetCookie(szName)
{
	if (!e_bUseCookie)
		return null;
	var szValue = DocumentCookie(szName);
	if (szValue !== null)
		return szValue;
	try
	{
		var jStored = JSON.parse(localStorage.getItem(szName));
		if (jStored && jStored.t > Date.now())
			return jStored.v;
	}
	catch (e) {}
	return null;
}

function DeleteCookie(szName)
{
	try { document.cookie = szName + "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/"; } catch (e) {}
	try { localStorage.removeItem(szName); } catch (e) {}
}

function DocumentCookie(szName)
{
	var aParts;
	try { aParts = document.cookie.split("; "); } catch (e) { return null; }
	for (var i = 0; i < aParts.length; i++)
		if (aParts[i].indexOf(szName + "=") == 0)
			return decodeURIComponent(aParts[i].substring(szName.length + 1));
	return null;
}
