// SPDX-License-Identifier: GPL-3.0-or-later
// What the map page tests need around the page: the page assembled from the embedded pieces as
// the program assembles it, a local server standing in for the tile and web services, and Debian's
// chromium driven by playwright-core.
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';

export const CHROMIUM = '/usr/bin/chromium';
export const ADDRESS = 'Calle Mayor 1, Madrid, España';

// The generated script escapes what could end the string or the script element, as the program does.
function ScriptString(text) {
  return text.replace(/[\\'<\u0000-\u001f\u2028\u2029]/g,
    (c) => c === '\\' || c === "'" ? '\\' + c
      : c.charCodeAt(0) > 0xff ? '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0') : '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0'));
}

// entries: [{ name, lng, lat, dest }] with wire coordinates ("-3.70380").
export function AssemblePage({ resources, assets, entries = [], options = {}, services, language = 0 }) {
  const read = (name) => fs.readFileSync(path.join(resources, name), 'utf8');
  const mapUrl = pathToFileURL(assets).href.replace(/\/$/, '');
  const flag = (name, on) => `var ${name.padEnd(15)} = ${on ? 'true' : 'false'};\r\n`;
  let page = read('head.txt');
  page += `<link rel="stylesheet" href="${mapUrl}/leaflet.css"/><script src="${mapUrl}/leaflet.js" type="text/javascript"></script>` +
    `<script src="${mapUrl}/topojson-client.min.js" type="text/javascript"></script><script src="${mapUrl}/world.js" type="text/javascript"></script>\r\n`;
  page += '<style type="text/css">\r\nhtml, body, #Map\r\n{\r\n\tmargin:   0px;\r\n\twidth:    100%;\r\n\theight:   100%;\r\n' +
    '\tfont:     12px Arial;\r\n\toverflow: hidden;\r\n}\r\n';
  page += '#InfoWnd, #IqrDirInfo\r\n{\r\n\tfont:  normal 400 13px Arial;\r\n\tcolor: #000000;\r\n}\r\n';
  page += read('script.txt');
  page += `var e_szMarkerImgUrl = "${mapUrl}/MarkerImage/";\r\n`;
  page += flag('e_bLngFirst', options.lngFirst ?? true) + flag('e_bDmsFormat', options.dms) + flag('e_bCompassDir', options.compass) +
    flag('e_bMetricUnit', options.metric ?? true) + flag('e_bUseCookie', options.cookies) + flag('e_bUpdateName', options.updateName) +
    flag('e_bFlashRoute', options.flashRoute);
  page += `var e_jServices = ${JSON.stringify(services)};\r\n`;
  page += 'function LoadMarker(jYahooTileLayer)\r\n{\r\n';
  for (const e of entries)
    page += `\tAddMarker('${ScriptString(e.name)}', ${e.lat}, ${e.lng}, ${e.dest ? 'true' : 'false'}, true);\r\n`;
  page += read(`tail${language}.txt`);
  return page;
}

// One grey 256-pixel PNG tile.
function TilePng() {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => { let c = 0xffffffff; for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(256, 0); header.writeUInt32BE(256, 4); header[8] = 8; header[9] = 0;
  const rows = Buffer.alloc(257 * 256, 0xd0);
  for (let y = 0; y < 256; y++) rows[y * 257] = 0;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

// The stand-in for the tile, Nominatim and OSRM services. tiles: "answer" or "silent" (accepts
// connections and never answers). requests lists the paths asked, asked the same with their times;
// a search for "nada" finds nothing.
export async function StartServices(tiles = 'answer') {
  const png = TilePng();
  const requests = [];
  const asked = [];
  const held = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    requests.push(url.pathname);
    asked.push({ path: url.pathname, time: Date.now() });
    const json = (body) => { res.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' }); res.end(JSON.stringify(body)); };
    if (url.pathname.startsWith('/tiles/')) {
      if (tiles === 'silent') { held.push(res); return; }
      res.writeHead(200, { 'Content-Type': 'image/png', 'Access-Control-Allow-Origin': '*' });
      res.end(png);
    } else if (url.pathname === '/nominatim/reverse') {
      json({ display_name: ADDRESS });
    } else if (url.pathname === '/nominatim/search') {
      if (url.searchParams.get('q') === 'nada') { json([]); return; }
      json([{ name: 'Museo <b>', display_name: 'Museo <b>, Paseo del Prado, Madrid, España', lat: '40.41380', lon: '-3.69210' }]);
    } else if (url.pathname.startsWith('/osrm/nearest/')) {
      const [lng, lat] = url.pathname.split('/').pop().split(',').map(Number);
      json({ waypoints: [{ location: [lng + 0.001, lat] }] });
    } else if (url.pathname.startsWith('/osrm/route/')) {
      const points = url.pathname.split('/').pop().split(';').map((p) => p.split(',').map(Number));
      json({ routes: [{ distance: 1500, duration: 300, geometry: { coordinates: points } }] });
    } else {
      res.writeHead(404, { 'Access-Control-Allow-Origin': '*' });
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  return {
    base, requests, asked,
    services: (tileBase = base) => ({
      tiles: [`${tileBase}/tiles/{z}/{x}/{y}.png`, `${tileBase}/tiles/{z}/{x}/{y}.png`, `${tileBase}/tiles/{z}/{x}/{y}.png`],
      nominatim: `${base}/nominatim/`, osrm: `${base}/osrm/`, wikipedia: `${base}/{lang}/w/api.php`, elevation: '',
    }),
    close: () => { held.forEach((r) => r.destroy()); server.closeAllConnections(); return new Promise((r) => server.close(r)); },
  };
}

// A port on which nothing listens: connections are refused.
export async function RefusedPort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const port = probe.address().port;
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

export async function LaunchBrowser(playwright) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wayloom-map-profile-'));
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, viewport: { width: 1000, height: 700 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  return { context, close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

// Writes the page to a file and opens it as the program does (file: URL); waits for the ready message.
export async function OpenPage(context, html) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wayloom-map-page-'));
  const file = path.join(dir, 'WLM.htm');
  fs.writeFileSync(file, html);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('dialog', (d) => { errors.push('dialog: ' + d.message()); d.dismiss(); });
  await page.goto(pathToFileURL(file).href);
  const ready = await page.evaluate(() => GetGoogleMaps());
  page.readyMessage = ready;
  page.errors = errors;
  page.once('close', () => fs.rmSync(dir, { recursive: true, force: true }));
  return page;
}

// Page coordinates of the middle of marker k's image.
export function MarkerPoint(page, k) {
  return page.evaluate((i) => {
    const tip = e_jMap.latLngToContainerPoint(e_jMarker[i].jShown);
    const box = e_jMap.getContainer().getBoundingClientRect();
    return { x: box.left + tip.x, y: box.top + tip.y - 20 };
  }, k);
}

export async function DragMarker(page, k, dx, dy, modifiers = []) {
  const from = await MarkerPoint(page, k);
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx / 2, from.y + dy / 2, { steps: 3 });
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 3 });
  await page.mouse.up();
  for (const key of modifiers) await page.keyboard.up(key);
}
