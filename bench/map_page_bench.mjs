// SPDX-License-Identifier: GPL-3.0-or-later
// The map page alone in Debian's chromium, with map_bench's entries: the time from opening the page
// to every marker drawn (the first show in a new tab, and a second one loading it again), and of a
// full list refresh (PutGoogleMaps(0, ...) for all, as the host sends it after one edit) to the
// markers drawn again, timed inside the page. The tiles come from a port where nothing answers, as
// in map_bench. The least of three runs. With --json, one line for map_bench.
// node bench/map_page_bench.mjs ASSETS_DIR RESOURCES_DIR [ENTRIES] [--json]
//   (build-rel/src/ui/map build-rel/src/map/page_resources)
import { performance } from 'node:perf_hooks';
import * as playwright from 'playwright-core';
import { AssemblePage, LaunchBrowser, OpenPage, RefusedPort, StartServices } from '../tests/map_page/harness.mjs';

const json = process.argv.includes('--json');
const [assets, resources, countText] = process.argv.slice(2).filter((a) => a !== '--json');
const COUNT = Number(countText || 10000);
const RUNS = 3;
// The entries map_bench puts in its table.
const entries = Array.from({ length: COUNT }, (_, i) => ({
  name: `Punto ${i}`, lng: (-9 + (i * 37 % 12000) / 1000).toFixed(5), lat: (36 + (i * 53 % 8000) / 1000).toFixed(5),
  dest: (i % 4) >= 2,
}));

const browser = await LaunchBrowser(playwright);
const services = await StartServices();
// As in map_bench, no tile arrives: the page shows its offline world map.
const html = AssemblePage({ resources, assets, entries, services: services.services(`http://127.0.0.1:${await RefusedPort()}`) });
const Drawn = (page) => page.waitForFunction(() => MarkersDrawnAt(), null, { polling: 1, timeout: 300000 });

// From loading the page again to every marker drawn.
async function ShowAgain(page) {
  const start = performance.now();
  await page.reload();
  await Drawn(page);
  return performance.now() - start;
}

// One entry renamed in the middle; the list as one script, timed from its start to the drawing's end.
async function Refresh(page, run) {
  const list = entries.map((e, i) => ({ ...e, name: i === COUNT >> 1 ? `Renombrado ${run}` : e.name }));
  const script = list.map((e, i) => `PutGoogleMaps(0, ${i + 1}, ${JSON.stringify(e.name)}, "${e.lng}", "${e.lat}", ${e.dest ? 1 : 0});`).join('\n') +
    `\nPutGoogleMaps(0, ${-(COUNT + 1)});`;
  const start = await page.evaluate((text) => { const t = performance.now(); (0, eval)(text); return t; }, script);
  return (await (await Drawn(page)).jsonValue()) - start;
}

const start = performance.now();
const page = await OpenPage(browser.context, html);
await Drawn(page);
const first = performance.now() - start;
const markers = await page.evaluate(() => MarkerCount());
let second = Infinity;
for (let run = 0; run < RUNS; run++) second = Math.min(second, await ShowAgain(page));
let refresh = Infinity;
for (let run = 0; run < RUNS; run++) refresh = Math.min(refresh, await Refresh(page, run));
await page.close();
await browser.close();
await services.close();

if (json) {
  console.log(JSON.stringify({ markers, first, second, refresh }));
} else {
  console.log(`the map page alone in chromium, ${COUNT} entries (${markers} markers)`);
  console.log(`  open to all markers drawn:          ${first.toFixed(0).padStart(6)} ms (a new tab)`);
  console.log(`  loaded again:                       ${second.toFixed(0).padStart(6)} ms`);
  console.log(`  full list refresh after one edit:   ${refresh.toFixed(0).padStart(6)} ms`);
}
