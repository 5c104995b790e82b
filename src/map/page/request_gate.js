// Requests to the services whose usage policies allow at most one a second (Nominatim, the
// routing service): one at a time, in the order asked, each starting at least a second after the
// previous one started and not before that one was answered. A request that gets no answer in
// REQUEST_WAIT_MS is given up, so that a silent server does not hold the others back for ever.

var REQUEST_INTERVAL_MS = 1000;
var REQUEST_WAIT_MS = 15000;
var e_jNominatimGate = NewRequestGate();
var e_jOsrmGate = NewRequestGate();

function NewRequestGate()
{
	return { aQueue: [], bBusy: false, iNext: 0 };
}

// Like fetch(szUrl), once the gate lets the request through.
function GatedFetch(jGate, szUrl)
{
	return new Promise(function(fnResolve, fnReject)
	{
		jGate.aQueue.push({ szUrl: szUrl, fnResolve: fnResolve, fnReject: fnReject });
		PumpGate(jGate);
	});
}

function PumpGate(jGate)
{
	if (jGate.bBusy || !jGate.aQueue.length)
		return;
	jGate.bBusy = true;
	var iWait = jGate.iNext - Date.now();
	if (iWait > 0)
	{
		setTimeout(function() { jGate.bBusy = false; PumpGate(jGate); }, iWait);
		return;
	}
	var jAsk = jGate.aQueue.shift();
	jGate.iNext = Date.now() + REQUEST_INTERVAL_MS;
	var jAbort = new AbortController();
	// Left running: it also ends a body that stops arriving, and does nothing to a finished one.
	setTimeout(function() { jAbort.abort(); }, REQUEST_WAIT_MS);
	fetch(jAsk.szUrl, { signal: jAbort.signal }).then(jAsk.fnResolve, jAsk.fnReject).then(function()
	{
		jGate.bBusy = false;
		PumpGate(jGate);
	});
}

// The JSON body of an answer; an HTTP error (a refusal, "too many requests") is a failure.
function JsonAnswer(jResponse)
{
	if (!jResponse.ok)
		throw jResponse.status;
	return jResponse.json();
}
