// How quickly the finder of the capacity-size data set answers in headless chromium: the
// time from the start of navigation until the script has read the table (it sets
// data-finder="ready" on <html>), and the time from each keystroke in the search box until
// the count of the rows shown is updated. Figures are printed, never judged.
//
//   node bench/site_browser_timing.mjs
//
// TIP_BATCH (default build/ci/src/cli/tip-batch) and TIP_MAKE_CAPACITY (default
// build/ci/bench/make_capacity_data) name the programs; run `npm ci` in tests/browser first
// (scripts/setup does).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import * as site from '../tests/browser/site_harness.mjs';

const makeCapacity = process.env.TIP_MAKE_CAPACITY ?? 'build/ci/bench/make_capacity_data';
const loads = 15;
const rounds = 5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figures = (values) => `median ${median(values).toFixed(1)} ms, worst ${Math.max(...values).toFixed(1)} ms` +
                            ` (${values.length} samples)`;

// The letters typed: a word of the descriptions, so that the search has rows to keep and
// drop at each letter.
const query = 'reconstruct';

// Loads the finder `loads` times; each load notes, from the start of navigation, when the
// HTML was parsed, when the script said it was ready and when the text it searches had
// come (finder-text.js, read once the finder is ready). The watch is installed before any
// of the page's own scripts runs.
async function timeReady(context, url) {
    await context.addInitScript(() => {
        new MutationObserver((_, observer) => {
            const marks = document.documentElement?.dataset ?? {};
            if (marks.finder === 'ready' && window.finderReadyAt === undefined)
                window.finderReadyAt = performance.now();
            if (marks.finderText !== 'ready') return;
            window.finderTextAt = performance.now();
            observer.disconnect();
        }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-finder', 'data-finder-text'] });
    });
    const page = await context.newPage();
    const times = [];
    const parsed = [];
    const texts = [];
    for (let load = 0; load < loads; ++load) {
        await page.goto(url);
        await page.waitForFunction(() => window.finderTextAt !== undefined);
        times.push(await page.evaluate(() => window.finderReadyAt));
        texts.push(await page.evaluate(() => window.finderTextAt));
        parsed.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domInteractive));
    }
    await page.close();
    return { times, parsed, texts };
}

// Presses `key` in the focused search box and returns the milliseconds from its keydown to
// the change of #shown and to the next frame drawn after it (null when #shown did not change
// within a second). The watch is in place before the key is sent.
async function timeKeystroke(page, key) {
    await page.evaluate(() => {
        window.keystrokeAnswered = new Promise((resolve) => {
            let down = null;
            document.addEventListener('keydown', () => { down = performance.now(); }, { capture: true, once: true });
            // Updated when #shown changes; drawn when the frame after that change has been
            // made (the second animation frame from then).
            const observer = new MutationObserver(() => {
                observer.disconnect();
                const updated = performance.now() - down;
                requestAnimationFrame(() => requestAnimationFrame(() =>
                    resolve({ updated, drawn: performance.now() - down })));
            });
            observer.observe(document.getElementById('shown'), { childList: true, characterData: true, subtree: true });
            setTimeout(() => { observer.disconnect(); resolve(null); }, 1000);
        });
    });
    await page.keyboard.press(key);
    return page.evaluate(() => window.keystrokeAnswered);
}

const work = mkdtempSync(path.join(tmpdir(), 'tip-site-timing-'));
const browser = await site.launchBrowser();
try {
    const capacityDir = path.join(work, 'capacity');
    execFileSync(makeCapacity, [capacityDir, site.demoDir]);
    const capacity = site.makeSite({ fromDir: capacityDir });
    const projects = site.readProjects(capacity.dataDir);
    const url = site.siteUrl(capacity.siteDir, 'index.html');
    const { context, faults } = await site.guardedContext(browser, capacity.siteDir);

    console.log(`${projects.length} projects`);
    const ready = await timeReady(context, url);
    console.log(`navigation start to the page's HTML parsed: ${figures(ready.parsed)}`);
    console.log(`navigation start to finder ready: ${figures(ready.times)}`);
    console.log(`navigation start to the searched text read: ${figures(ready.texts)}`);

    const page = await context.newPage();
    const updated = [];
    const drawn = [];
    let unanswered = 0;
    for (let round = 0; round < rounds; ++round) {
        await page.goto(url);
        await page.waitForSelector('html[data-finder-text="ready"]', { state: 'attached' });
        await page.focus('#filter-text');
        for (const key of query) {
            const ms = await timeKeystroke(page, key);
            if (ms === null) ++unanswered;
            else updated.push(ms.updated), drawn.push(ms.drawn);
        }
    }
    console.log(`keystroke in the search box ("${query}", one letter at a time) to #shown updated: ${figures(updated)}`);
    console.log(`keystroke to the next frame drawn after it: ${figures(drawn)}`);
    if (unanswered) console.log(`${unanswered} keystrokes left #shown as it was`);
    if (faults.requests.length || faults.errors.length) console.log('faults:', faults);
    await context.close();
    capacity.remove();
} finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
}
