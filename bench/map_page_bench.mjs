// SPDX-License-Identifier: GPL-3.0-or-later
// The map page with 10,000 entries in Debian's chromium: time from opening the page to every marker
// in e_jMarker and drawn, and of a full list refresh (PutGoogleMaps(0, ...) for all) after one
// edit. Goals: under 2 s and under 0.3 s.
// node bench/map_page_bench.mjs ASSETS_DIR RESOURCES_DIR   (build-rel/src/ui/map build-rel/src/map/page_resources)
import { performance } from 'node:perf_hooks';
import * as playwright from 'playwright-core';
import { AssemblePage, LaunchBrowser, OpenPage, StartServices } from '../tests/map_page/harness.mjs';

const [assets, resources] = process.argv.slice(2);
const COUNT = 10000;
const entries = Array.from({ length: COUNT }, (_, i) => ({
  name: `Punto ${i + 1}`, lng: (-9 + (i % 100) * 0.12).toFixed(5), lat: (36 + Math.floor(i / 100) * 0.07).toFixed(5), dest: i % 7 === 0,
}));

const browser = await LaunchBrowser(playwright);
const services = await StartServices();
const html = AssemblePage({ resources, assets, entries, services: services.services() });

const start = performance.now();
const page = await OpenPage(browser.context, html);
await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
const loaded = performance.now() - start;
const count = await page.evaluate(() => MarkerCount());
const ready = await page.evaluate(() => performance.timing.loadEventEnd - performance.timing.navigationStart);

// One entry renamed in the middle, as the host sends the list after that edit: one script.
const list = entries.map((e, i) => ({ ...e, name: i === COUNT / 2 ? 'Renombrado' : e.name }));
const script = list.map((e, i) => `PutGoogleMaps(0, ${i + 1}, ${JSON.stringify(e.name)}, "${e.lng}", "${e.lat}", ${e.dest ? 1 : 0});`).join('\n') +
  `\nPutGoogleMaps(0, ${-(COUNT + 1)});`;
const refresh = await page.evaluate((text) => {
  const t0 = performance.now();
  (0, eval)(text);
  return new Promise((done) => requestAnimationFrame(() => done(performance.now() - t0)));
}, script);
const renamed = await page.evaluate((k) => e_jMarker[k].szTitle, COUNT / 2 + 1);

console.log(`markers: ${count} (renamed marker ${COUNT / 2 + 1}: ${renamed})`);
console.log(`navigation start to ready, all markers in e_jMarker: ${(ready / 1000).toFixed(2)} s`);
console.log(`open to all markers drawn: ${(loaded / 1000).toFixed(2)} s (goal < 2 s; includes opening the tab)`);
console.log(`full list refresh after one edit: ${(refresh / 1000).toFixed(3)} s (goal < 0.3 s)`);
await page.close();
await browser.close();
await services.close();
