// SPDX-License-Identifier: GPL-3.0-or-later
// The map page's script in a real browser: node tests/map_page/run.mjs ASSETS_DIR RESOURCES_DIR
// (the page folder and the embedded pieces written by the build). Exits 77 (skipped) when chromium
// or playwright-core is not installed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { ADDRESS, AssemblePage, CHROMIUM, DragMarker, LaunchBrowser, MarkerPoint, OpenPage, RefusedPort, StartServices } from './harness.mjs';

const [assets, resources] = process.argv.slice(2);
let playwright;
try {
  playwright = await import('playwright-core');
} catch {
  console.log('SKIP: playwright-core is missing: run npm ci in the source folder');
  process.exit(77);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log(`SKIP: ${CHROMIUM} is missing (Debian package chromium)`);
  process.exit(77);
}

const CASA = { name: 'Casa', lng: '-3.70380', lat: '40.41680', dest: true };
const DONNELL = { name: "O'Donnell", lng: '-3.67440', lat: '40.42230', dest: false };
const RETIRO = { name: 'Retiro', lng: '-3.68440', lat: '40.41530', dest: false };
const HOSTILE = '</script><img src=x onerror="window.e_bOwned=1">\\\' \u2028<b>x</b>';

let browser, services;
before(async () => {
  browser = await LaunchBrowser(playwright);
  services = await StartServices();
});
after(async () => {
  await browser.close();
  await services.close();
});

async function Open(entries, options = {}, serviceSet = services.services()) {
  const page = await OpenPage(browser.context, AssemblePage({ resources, assets, entries, options, services: serviceSet }));
  assert.equal(page.readyMessage, 'Wayloom');
  return page;
}

const Describe = (page) => page.evaluate(() => DescribeMarkers());
const Message = (page) => page.evaluate(() => GetGoogleMaps());
const InfoText = (page) => page.evaluate(() => { const w = document.querySelector('.leaflet-popup #InfoWnd'); return w ? w.textContent : null; });

async function WaitFor(page, fn, arg) {
  await page.waitForFunction(fn, arg, { timeout: 20000 });
}

// A javascript: link runs after the click returns: wait until it has done its part.
async function ClickLink(page, text, done) {
  await page.click(`#InfoWnd a:text("${text}")`);
  await WaitFor(page, done);
}
const MessageLeft = () => e_szGetGmData !== '';

test('entries become numbered markers in table order, coloured by destination, with their images', async () => {
  const page = await Open([CASA, DONNELL, RETIRO]);
  assert.deepEqual(await Describe(page), [
    [1, 'Casa', '-3.70380', '40.41680', 1, 'stored'],
    [2, "O'Donnell", '-3.67440', '40.42230', 0, 'stored'],
    [3, 'Retiro', '-3.68440', '40.41530', 0, 'stored'],
  ]);
  assert.deepEqual(await page.evaluate(() => [0, 1, 2, 3].map(MarkerImageName)), ['Blue0', 'Red1', 'Orange2', 'Orange3']);
  // The images the canvas draws come from the page folder.
  await WaitFor(page, () => ['Red1', 'Orange2'].every((n) => MarkerImage(n).complete && MarkerImage(n).naturalWidth === 27));
  // The pointer over a marker makes it yellow.
  const point = await MarkerPoint(page, 2);
  await page.mouse.move(point.x, point.y);
  assert.equal(await page.evaluate(() => MarkerImageName(2)), 'Yellow2');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A drawing call on a canvas element can wait for the host (QtWebEngine with the GPU off): the markers
// are drawn elsewhere and reach the map's canvas in one step.
test('the markers reach the map canvas in one step and show there', async () => {
  const entries = Array.from({ length: 200 }, (_, i) => ({ name: `P${i}`, lng: (-3.8 + (i % 20) * 0.01).toFixed(5), lat: (40.3 + Math.floor(i / 20) * 0.01).toFixed(5) }));
  const page = await Open(entries);
  await WaitFor(page, () => MarkersDrawnAt() > 0);
  const calls = await page.evaluate(() => new Promise((done) => {
    const original = CanvasRenderingContext2D.prototype.drawImage;
    let count = 0;
    CanvasRenderingContext2D.prototype.drawImage = function (...args) { count++; return original.apply(this, args); };
    RedrawMarkers();
    requestAnimationFrame(() => requestAnimationFrame(() => { CanvasRenderingContext2D.prototype.drawImage = original; done(count); }));
  }));
  assert.ok(calls <= 1, `${calls} drawing calls on the canvas for one drawing`);
  // The canvas shows marker 1 under its image, and nothing in a corner far from every marker (the
  // page is a file: page in this browser, whose images no script may read back: the screen shows it).
  const point = await MarkerPoint(page, 1);
  // Tiles arriving between the pictures would change them: the map's other panes are hidden.
  const box = await page.evaluate(() => {
    for (const pane of ['tilePane', 'overlayPane']) e_jMap.getPane(pane).style.display = 'none';
    return e_jMap.getContainer().getBoundingClientRect().toJSON();
  });
  const Shot = (x, y) => page.screenshot({ clip: { x: x - 4, y: y - 4, width: 8, height: 8 } });
  const Shots = async () => [await Shot(point.x, point.y), await Shot(box.left + 6, box.top + 6)];
  const shown = await Shots();
  await page.evaluate(() => { e_jMarkerCanvas.style.visibility = 'hidden'; });
  const hidden = await Shots();
  assert.deepEqual(shown.map((shot, i) => shot.equals(hidden[i])), [false, true]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('every message and status text the page leaves changes its title, which the host watches', async () => {
  const page = await Open([CASA, DONNELL]);
  const titles = [await page.title()];
  for (const k of [1, 2, 2]) {
    const point = await MarkerPoint(page, k);
    await page.mouse.click(point.x, point.y);
    titles.push(await page.title());
    assert.match(await Message(page), new RegExp(`^<\t3\t${k === 1 ? 'Casa' : "O'Donnell"}\t`));
  }
  await page.evaluate(() => GoOffline());
  titles.push(await page.title());
  assert.match(await page.evaluate(() => TakeStatusText()), /^El servidor de mapas no responde/);
  assert.equal(new Set(titles).size, titles.length, titles.join(', '));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a hostile name is shown as text and never runs', async () => {
  const page = await Open([{ name: HOSTILE, lng: '2.17340', lat: '41.38510' }, CASA]);
  assert.equal((await Describe(page))[0][1], HOSTILE);
  const point = await MarkerPoint(page, 1);
  await page.mouse.click(point.x, point.y);
  assert.equal(await Message(page), `<\t3\t${HOSTILE}\t2.17340\t41.38510`);
  assert.match(await InfoText(page), /Nombre: <\/script><img src=x/);
  // The same name arriving with a list refresh.
  await page.evaluate((name) => { PutGoogleMaps(0, 1, name, '-3.70380', '40.41680', 0); PutGoogleMaps(0, -2); PutGoogleMaps(1, 1); }, HOSTILE);
  assert.match(await InfoText(page), /Nombre: <\/script><img src=x/);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#InfoWnd img, #InfoWnd b').length), 0);
  assert.equal(await page.evaluate(() => window.e_bOwned), undefined);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the list refresh keeps, moves, adds and deletes markers by name and position', async () => {
  const page = await Open([CASA, DONNELL, RETIRO]);
  await DragMarker(page, 2, 80, 40);
  const moved = (await Describe(page))[1];
  assert.equal(moved[5], 'pending');
  // Casa deleted, O'Donnell now a destination, a new entry between it and Retiro.
  await page.evaluate(() => {
    PutGoogleMaps(0, 1, "O'Donnell", '-3.67440', '40.42230', 1);
    PutGoogleMaps(0, 2, 'Nuevo', '-0.00000', '51.50000', 0);
    PutGoogleMaps(0, 3, 'Retiro', '-3.68440', '40.41530', 0);
    PutGoogleMaps(0, -4);
  });
  assert.deepEqual(await Describe(page), [
    [1, "O'Donnell", moved[2], moved[3], 1, 'pending'],
    [2, 'Nuevo', '0.00000', '51.50000', 0, 'stored'],
    [3, 'Retiro', '-3.68440', '40.41530', 0, 'stored'],
  ]);
  assert.equal(await page.evaluate(() => MarkerImageName(2)), 'Orange2');
  // Indices from 100 on share the images numbered 100.
  const numbers = await page.evaluate(() => {
    for (let k = 1; k <= 120; k++) PutGoogleMaps(0, k, 'P' + k, (k / 100).toFixed(5), '10.00000', 0);
    PutGoogleMaps(0, -121);
    return [MarkerCount(), MarkerImageName(99), MarkerImageName(100), MarkerImageName(120)];
  });
  assert.deepEqual(numbers, [120, 'Orange99', 'Orange100', 'Orange100']);
  await page.close();
});

test('dragging makes a change pending; Actualizar reports it, Deshacer takes it back', async () => {
  const page = await Open([CASA, DONNELL, RETIRO], { updateName: true });
  for (const [updateName, newName] of [[true, `Casa@Calle Mayor 1, Madrid`], [false, 'Casa']]) {
    await page.evaluate((on) => PutGoogleMaps(on ? 14 : 15), updateName);
    const before = (await Describe(page))[0];
    await DragMarker(page, 1, 60, -30);
    assert.equal(await Message(page), `<\t3\t${before[1]}\t${before[2]}\t${before[3]}`);
    const dropped = (await Describe(page))[0];
    assert.equal(dropped[5], 'pending');
    assert.notDeepEqual(dropped.slice(2, 4), before.slice(2, 4));
    await WaitFor(page, () => document.querySelector('#InfoWnd').textContent.includes('Calle Mayor 1, Madrid'));
    assert.ok(!(await InfoText(page)).includes('España'));
    await ClickLink(page, 'Actualizar', MessageLeft);
    assert.equal(await Message(page), `<\t2\t${before[1]}\t${before[2]}\t${before[3]}\t${newName}\t${dropped[2]}\t${dropped[3]}`);
    assert.deepEqual((await Describe(page))[0], [1, newName, dropped[2], dropped[3], 1, 'stored']);
    // The host's table keeps the old name and the new position.
    await page.evaluate((r) => {
      PutGoogleMaps(0, 1, 'Casa', r[2], r[3], 1);
      PutGoogleMaps(0, 2, "O'Donnell", '-3.67440', '40.42230', 0);
      PutGoogleMaps(0, 3, 'Retiro', '-3.68440', '40.41530', 0);
      PutGoogleMaps(0, -4);
    }, dropped);
  }
  // Deshacer: back in place, nothing for the host beyond the selection.
  await DragMarker(page, 2, -50, 50);
  await Message(page);
  await ClickLink(page, 'Deshacer', () => DescribeMarkers()[1][5] === 'stored');
  assert.deepEqual((await Describe(page))[1], [2, "O'Donnell", '-3.67440', '40.42230', 0, 'stored']);
  assert.equal(await Message(page), '');
  assert.equal(await page.evaluate(() => MarkerImageName(2)), 'Yellow2');
  await ClickLink(page, 'Cerrar', () => !document.querySelector('#InfoWnd'));
  assert.equal(await page.evaluate(() => MarkerImageName(2)), 'Orange2');
  await page.close();
});

test('the host flush applies every pending change in marker order, one message at a time', async () => {
  const page = await Open([CASA, DONNELL, RETIRO]);
  await DragMarker(page, 3, 40, 40);
  await DragMarker(page, 1, -40, 40);
  const moved = await Describe(page);
  assert.equal(await page.evaluate(() => { PutGoogleMaps(3); return GetGoogleMaps(); }), '<\t2');
  const messages = await page.evaluate(() => {
    const taken = [];
    let r = PutGoogleMaps(18);
    while (r) { taken.push([r, GetGoogleMaps()]); r = PutGoogleMaps(18 + r); }
    return taken;
  });
  assert.deepEqual(messages, [
    [1, `<\t2\tCasa\t-3.70380\t40.41680\tCasa\t${moved[0][2]}\t${moved[0][3]}`],
    [3, `<\t2\tRetiro\t-3.68440\t40.41530\tRetiro\t${moved[2][2]}\t${moved[2][3]}`],
  ]);
  assert.deepEqual((await Describe(page)).map((r) => r[5]), ['stored', 'stored', 'stored']);
  await page.close();
});

test('a click on the map proposes a new entry; Añadir reports it and draws its marker', async () => {
  const page = await Open([CASA]);
  const box = await page.evaluate(() => e_jMap.getContainer().getBoundingClientRect().toJSON());
  await page.mouse.click(box.left + 200, box.top + 500);
  await WaitFor(page, () => document.querySelector('#InfoWnd').textContent.includes('@Calle Mayor 1, Madrid'));
  const name = await page.evaluate(() => e_jMarker[0].szNewName);
  assert.match(name, /^Nuevo ITN \d{1,2}\/\d{1,2} [AP]M \d{1,2}:\d\d:\d\d@Calle Mayor 1, Madrid$/);
  const pos = await page.evaluate(() => [WireText(e_jMarker[0].jShown.lng), WireText(e_jMarker[0].jShown.lat)]);
  await ClickLink(page, 'Añadir', MessageLeft);
  assert.equal(await Message(page), `<\t0\t${name}\t${pos[0]}\t${pos[1]}`);
  assert.deepEqual((await Describe(page))[1], [2, name, pos[0], pos[1], 0, 'stored']);
  assert.equal(await page.evaluate(() => e_jMarker[0].bOnMap), false);
  await page.close();
});

// [entries, cookies, what to do first, items expected disabled]
const MENU_CASES = [
  ['no entries, cookies off', [], false, null, [5, 6, 7, 8, 9, 10, 11, 12, 13]],
  ['a pending change, cookies on', [CASA, DONNELL], true, 'drag', [8, 9, 10, 12, 13]],
  ['a stored location', [CASA], true, 'mylocation', [6, 7, 8, 9, 10]],
  ['at zoom 0', [], false, 'zoom0', [1, 5, 6, 7, 8, 9, 10, 11, 12, 13]],
  ['at the map type\'s last zoom', [CASA], false, 'zoommax', [0, 6, 7, 8, 9, 10, 11, 12, 13]],
];
for (const [label, entries, cookies, first, disabled] of MENU_CASES) {
  test(`context menu items disabled: ${label}`, async () => {
    const page = await Open(entries, { cookies });
    const box = await page.evaluate(() => e_jMap.getContainer().getBoundingClientRect().toJSON());
    const at = { x: box.left + 150, y: box.top + 600 };
    if (first === 'drag') await DragMarker(page, 1, 30, 30);
    if (first === 'zoom0') await page.evaluate(() => e_jMap.setZoom(0, { animate: false }));
    if (first === 'zoommax') await page.evaluate(() => e_jMap.setZoom(e_jMap.getMaxZoom(), { animate: false }));
    if (first === 'mylocation') {
      await page.mouse.click(at.x, at.y, { button: 'right' });
      await page.click('#Cm11');
    }
    await page.mouse.click(at.x, at.y, { button: 'right' });
    assert.equal(await page.evaluate(() => document.getElementById('ContextMenu').style.display), 'block');
    const shown = await page.evaluate(() => [...document.querySelectorAll('#ContextMenu div')].map((d) => d.className === 'Disabled'));
    assert.deepEqual(shown.flatMap((off, i) => off ? [i] : []), disabled);
    await page.close();
  });
}

test('Actualizar todos los marcadores asks the host for the flush', async () => {
  const page = await Open([CASA, DONNELL]);
  await DragMarker(page, 2, 30, 30);
  await Message(page);
  const box = await page.evaluate(() => e_jMap.getContainer().getBoundingClientRect().toJSON());
  await page.mouse.click(box.left + 150, box.top + 600, { button: 'right' });
  await page.click('#Cm6');
  assert.equal(await Message(page), '<\t2');
  await page.mouse.click(box.left + 150, box.top + 600, { button: 'right' });
  await page.click('#Cm7');
  assert.equal(await Message(page), '<\t3');
  assert.deepEqual((await Describe(page)).map((r) => r[5]), ['stored', 'stored']);
  await page.close();
});

for (const kind of ['refused', 'silent']) {
  test(`a tile server that is ${kind} leaves the world map, said once`, async () => {
    const silent = kind === 'silent' ? await StartServices('silent') : null;
    const tileBase = silent ? silent.base : `http://127.0.0.1:${await RefusedPort()}`;
    const page = await Open([CASA, DONNELL], {}, { ...services.services(), tiles: services.services(tileBase).tiles });
    await WaitFor(page, () => e_iMapType === 3);
    assert.equal(await page.evaluate(() => TakeStatusText()), 'El servidor de mapas no responde: se muestra el mapa del mundo sin conexión');
    assert.equal(await page.evaluate(() => TakeStatusText()), '');
    assert.ok(await page.evaluate(() => [e_jWorldLayer, e_jWorld50Layer].some((l) => l && e_jMap.hasLayer(l) && l.getLayers().length > 100)));
    assert.equal((await Describe(page)).length, 2);
    // Chosen by hand later, a tile type that fails again is not announced again.
    await page.click('#Mt1');
    await WaitFor(page, () => e_iMapType === 3);
    assert.equal(await page.evaluate(() => TakeStatusText()), '');
    await page.close();
    if (silent) await silent.close();
  });
}

test('tiles that answer keep the tile map and say nothing', async () => {
  const page = await Open([CASA]);
  await WaitFor(page, () => document.querySelectorAll('.leaflet-tile-loaded').length > 0);
  assert.equal(await page.evaluate(() => [e_iMapType, TakeStatusText()].join()), '0,');
  await page.close();
});

const NoteText = (page) => page.evaluate(() => {
  const note = document.getElementById('LsNote');
  return note.style.display === 'none' || !note.offsetParent ? '' : note.textContent;
});

async function Search(page, text) {
  await page.fill('#LsEdit', text);
  await page.press('#LsEdit', 'Enter');
}

test('a search says when it finds nothing and when its service does not answer', async () => {
  const refused = `http://127.0.0.1:${await RefusedPort()}/nominatim/`;
  // [services, query, note, result markers]
  const cases = [
    [services.services(), 'Museo', '', 1],
    [services.services(), 'nada', 'Sin resultados', 0],
    [{ ...services.services(), nominatim: refused }, 'Museo', 'El servicio de búsqueda no responde', 0],
    [{ ...services.services(), nominatim: `${services.base}/missing/` }, 'Museo', 'El servicio de búsqueda no responde', 0],
  ];
  for (const [serviceSet, query, note, found] of cases) {
    const page = await Open([CASA], {}, serviceSet);
    await Search(page, query);
    if (note) await WaitFor(page, (text) => document.getElementById('LsNote').textContent === text, note);
    else await WaitFor(page, () => e_aLsResult.length > 0);
    assert.equal(await NoteText(page), note, query);
    assert.equal(await page.evaluate(() => e_aLsResult.length), found);
    // Typing again takes the note away.
    await page.type('#LsEdit', 'x');
    assert.equal(await NoteText(page), '');
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

// The search bar and the "Más..." list side by side: at the pane's width with the window at half a
// 1920 and a 1366 screen, and at the window's minimum width (480 px, the pane about half of it).
const Overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const LAYOUT_CASES = [[0, 480], [0, 340], [0, 236], ...[1, 2, 3, 4, 5, 6, 7, 8].map((language) => [language, 340])];
for (const [language, width] of LAYOUT_CASES) {
  test(`the search bar and "Más..." do not cover each other: language ${language}, ${width} px`, async () => {
    const page = await OpenPage(browser.context, AssemblePage({ resources, assets, entries: [CASA], services: services.services(), language }));
    await page.setViewportSize({ width, height: 250 });
    // The longest note shown, as after a search without answer.
    await page.evaluate(() => ShowSearchNote(e_szLsNoAnswer));
    const boxes = await page.evaluate(() => Object.fromEntries(['LsBar', 'LsEdit', 'LsButton', 'LsNote', 'McOuter', 'McButton', 'MtBar']
      .map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])));
    for (const other of ['McOuter', 'MtBar'])
      assert.ok(!Overlap(boxes.LsBar, boxes[other]), `${other} ${JSON.stringify(boxes[other])} and the search bar ${JSON.stringify(boxes.LsBar)}`);
    assert.ok(boxes.LsBar.right <= width, 'the search bar ends inside the pane');
    for (const inner of ['LsEdit', 'LsButton', 'LsNote']) {
      const box = boxes[inner];
      assert.ok(box.left >= boxes.LsBar.left && box.right <= boxes.LsBar.right && box.bottom <= boxes.LsBar.bottom, `${inner} inside the bar`);
    }
    assert.ok(boxes.LsEdit.width >= 40, 'room to type');
    await page.close();
  });
}

const Credits = (page) => page.evaluate(() => document.querySelector('.leaflet-control-attribution').textContent);
const OSM = '© OpenStreetMap contributors';

test('OpenStreetMap is credited while its tiles, routes or search results are on the map', async () => {
  const page = await Open([CASA, DONNELL]);
  assert.ok((await Credits(page)).includes(OSM));
  await page.click('#Mt3');
  assert.ok((await Credits(page)).includes('Natural Earth'));
  assert.ok(!(await Credits(page)).includes('OpenStreetMap'));
  // The routes layer on the world map.
  await page.click('#McButton');
  await page.click('#McCheck12');
  assert.ok((await Credits(page)).includes(OSM));
  await page.click('#McCheck12');
  assert.ok(!(await Credits(page)).includes('OpenStreetMap'));
  // Search results.
  await Search(page, 'Museo');
  await WaitFor(page, () => e_aLsResult.length > 0);
  assert.ok((await Credits(page)).includes(OSM));
  await Search(page, 'nada');
  await WaitFor(page, () => document.getElementById('LsNote').textContent !== '');
  assert.ok(!(await Credits(page)).includes('OpenStreetMap'));
  // Tiles and routes together: credited once.
  await page.click('#Mt0');
  await page.click('#McCheck12');
  assert.equal((await Credits(page)).split(OSM).length, 2);
  await page.close();
});

test('the routes and the nearest road ask the routing service at most once a second', async () => {
  const page = await Open([CASA, DONNELL, RETIRO, { name: 'Sol', lng: '-3.70350', lat: '40.41690' }]);
  const start = services.asked.length;
  await page.click('#McButton');
  await page.click('#McCheck12');
  // Ctrl+click on the map asks for the nearest road meanwhile.
  const box = await page.evaluate(() => e_jMap.getContainer().getBoundingClientRect().toJSON());
  await page.keyboard.down('Control');
  await page.mouse.click(box.left + 200, box.top + 500);
  await page.keyboard.up('Control');
  await WaitFor(page, () => e_jMarker[0].bOnMap);
  await WaitFor(page, () => e_jMarker.slice(1).every((m) => m.jSection));
  const routing = services.asked.slice(start).filter((r) => r.path.startsWith('/osrm/'));
  assert.ok(routing.length >= 4, JSON.stringify(routing));
  assert.ok(routing.some((r) => r.path.startsWith('/osrm/nearest/')));
  for (let i = 1; i < routing.length; i++)
    assert.ok(routing[i].time - routing[i - 1].time >= 950, `${routing[i].time - routing[i - 1].time} ms between ${routing[i - 1].path} and ${routing[i].path}`);
  await page.close();
});

test("the trip sheet's arrivals show in the info windows beside each leg's road, and go when it closes", async () => {
  const page = await Open([CASA, DONNELL, RETIRO]);
  const routesOn = () => page.evaluate(() => [e_bRoutes, document.getElementById('McCheck12').checked]);
  assert.deepEqual(await routesOn(), [false, false]);
  await page.evaluate(() => SetArrivalTimes(['', '14:05', '2026-06-16 00:20']));
  assert.deepEqual(await routesOn(), [true, true]);
  await WaitFor(page, () => e_jMarker.slice(1, 3).every((m) => m.jSection && m.jSection.jLine));
  await page.evaluate(() => PutGoogleMaps(1, 2));
  await WaitFor(page, () => document.querySelector('.leaflet-popup #InfoWnd') !== null);
  assert.ok((await InfoText(page)).includes('Llegada: 14:05'), await InfoText(page));
  // The itinerary's first entry is where the trip starts: no arrival.
  await page.evaluate(() => PutGoogleMaps(1, 1));
  assert.ok(!(await InfoText(page)).includes('Llegada'));
  // A leg chosen in the sheet fills the map.
  await page.evaluate(() => { e_jMap.setView([0, 0], 3, { animate: false }); ShowLeg(2); });
  assert.ok(await page.evaluate(() => e_jMap.getZoom() > 10 && [2, 3].every((k) => e_jMap.getBounds().contains(e_jMarker[k].jShown))));
  // Closed: the arrivals go, and so does the layer the sheet turned on.
  await page.evaluate(() => SetArrivalTimes(null));
  assert.deepEqual(await routesOn(), [false, false]);
  assert.ok(!(await InfoText(page)).includes('Llegada'));
  // A layer the user chose stays on after the sheet.
  await page.evaluate(() => SetArrivalTimes(['', '09:00', '09:30']));
  await page.click('#McButton');
  await page.click('#McCheck12');
  await page.click('#McCheck12');
  await page.evaluate(() => SetArrivalTimes(null));
  assert.deepEqual(await routesOn(), [true, true]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the world map loads its 1:50m outlines only from a country\'s zoom on', async () => {
  const page = await Open([]);
  const world50 = () => document.querySelector("script[src$='/world50.js']") !== null;
  // (Braces: the map itself is not sent back to the test.)
  const view = (zoom) => page.evaluate((z) => { e_jMap.setView([40.2, -3.7], z, { animate: false }); }, zoom);
  // Tiles at a country's zoom: the outlines are not wanted.
  await view(6);
  assert.equal(await page.evaluate(world50), false);
  await view(4);
  await page.click('#Mt3');
  assert.equal(await page.evaluate(world50), false);
  assert.ok(await page.evaluate(() => e_jMap.hasLayer(e_jWorldLayer)));
  await view(6);
  await WaitFor(page, () => e_jWorld50Layer !== null && e_jMap.hasLayer(e_jWorld50Layer));
  assert.equal(await page.evaluate(() => e_jMap.hasLayer(e_jWorldLayer)), false);
  // Finer: more points than the coarse outlines have.
  const points = await page.evaluate(() => [e_jWorldAtlas, e_jWorldAtlas50].map((a) => a.arcs.reduce((n, arc) => n + arc.length, 0)));
  assert.ok(points[1] > 2 * points[0], JSON.stringify(points));
  assert.ok((await Credits(page)).includes('Natural Earth'));
  await view(3);
  assert.deepEqual(await page.evaluate(() => [e_jMap.hasLayer(e_jWorldLayer), e_jMap.hasLayer(e_jWorld50Layer)]), [true, false]);
  await page.click('#Mt0');
  assert.deepEqual(await page.evaluate(() => [e_jMap.hasLayer(e_jWorldLayer), e_jMap.hasLayer(e_jWorld50Layer)]), [false, false]);
  assert.deepEqual(page.errors, []);
  await page.close();
});
