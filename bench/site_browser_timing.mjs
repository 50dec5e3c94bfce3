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

// A search text each of whose letters changes the rows shown, so that every keystroke
// changes the count and can be timed to that change.
function narrowingQuery(projects) {
    const count = (query) => projects.filter((p) =>
        [p.tip, p.pin, ...p.description].some((text) => text.toLowerCase().includes(query))).length;
    let best = '';
    for (const word of ['reconstruct', 'pavement', 'bridge', 'signal', 'intersection', 'replace']) {
        let previous = projects.length;
        let prefix = '';
        for (let length = 1; length <= word.length; ++length) {
            const now = count(word.slice(0, length));
            if (now === previous) break;
            prefix = word.slice(0, length);
            previous = now;
        }
        if (prefix.length > best.length) best = prefix;
    }
    return best;
}

async function timeReady(page, url) {
    const times = [];
    for (let load = 0; load < loads; ++load) {
        await page.goto('about:blank');
        await page.goto(url, { waitUntil: 'commit' });
        times.push(await page.evaluate(() => new Promise((resolve) => {
            const ready = () => document.documentElement.dataset.finder === 'ready';
            if (ready()) return resolve(performance.now());
            new MutationObserver(() => ready() && resolve(performance.now()))
                .observe(document.documentElement, { attributes: true });
        })));
    }
    return times;
}

// Presses `key` in the focused search box and returns the milliseconds from its keydown to
// the change of #shown (null when #shown did not change within a second).
async function timeKeystroke(page, key) {
    const answered = page.evaluate(() => new Promise((resolve) => {
        let down = null;
        document.addEventListener('keydown', () => { down = performance.now(); }, { capture: true, once: true });
        const observer = new MutationObserver(() => {
            observer.disconnect();
            resolve(performance.now() - down);
        });
        observer.observe(document.getElementById('shown'), { childList: true, characterData: true, subtree: true });
        setTimeout(() => { observer.disconnect(); resolve(null); }, 1000);
    }));
    await page.keyboard.press(key);
    return answered;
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
    const page = await context.newPage();

    console.log(`${projects.length} projects`);
    console.log(`navigation start to finder ready: ${figures(await timeReady(page, url))}`);

    const query = narrowingQuery(projects);
    const keystrokes = [];
    let unanswered = 0;
    for (let round = 0; round < rounds; ++round) {
        await page.goto(url);
        await page.waitForSelector('html[data-finder="ready"]', { state: 'attached' });
        await page.focus('#filter-text');
        for (const key of query) {
            const ms = await timeKeystroke(page, key);
            if (ms === null) ++unanswered;
            else keystrokes.push(ms);
        }
    }
    console.log(`keystroke in the search box ("${query}", one letter at a time) to #shown updated: ` +
                `${figures(keystrokes)}${unanswered ? `, ${unanswered} keystrokes left #shown as it was` : ''}`);
    if (faults.requests.length || faults.errors.length) console.log('faults:', faults);
    await context.close();
    capacity.remove();
} finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
}
