// The public site of the demo data set in headless chromium: the finder's filters, search,
// sorting and shared addresses against what the division files say, the links between
// pages, the keyboard alone, axe's WCAG 2.1 AA rules, a narrow screen, and a data set
// whose values are built to break out of the page. No test lets a request leave the site,
// a dialog open, a script fail or the Content-Security-Policy refuse anything.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import AxeBuilder from '@axe-core/playwright';
import * as site from './site_harness.mjs';

const shotsDir = process.env.TIP_BROWSER_SHOTS ?? path.join(site.sourceDir, 'build', 'ci', 'browser-shots');

let browser;
let demo;
let projects;
let yearHeadings;

before(async () => {
    demo = site.makeSite();
    projects = site.readProjects(demo.dataDir);
    yearHeadings = readFileSync(path.join(demo.dataDir, 'years.prg'), 'latin1').split(/\r?\n/).map((l) => l.trim());
    browser = await site.launchBrowser();
});

after(async () => {
    await browser?.close();
    demo?.remove();
});

// Runs `body` on a new page of a guarded context, then asserts that nothing left the
// site, no dialog opened and no error was reported.
async function onPage(siteDir, body, contextOptions = {}) {
    const { context, faults } = await site.guardedContext(browser, siteDir, contextOptions);
    try {
        await body(await context.newPage());
    } finally {
        await context.close();
    }
    assert.deepEqual(faults, { requests: [], dialogs: [], errors: [] });
}

// The finder is ready, and the text it searches (PINs, descriptions) has come.
async function openFinder(page, fragment = '', siteDir = demo.siteDir) {
    await page.goto(site.siteUrl(siteDir, 'index.html') + fragment);
    await page.waitForSelector('html[data-finder="ready"][data-finder-text="ready"]', { state: 'attached' });
}

const visibleRows = (page) =>
    page.$$eval('#project-table tbody tr:not([hidden])', (rows) => rows.map((row) => row.dataset.tip));

// What #shown says of `matching`: its count and its program-year total.
function shownFor(matching) {
    const total = matching.reduce((sum, project) => sum + site.programTotal(project), 0);
    return { count: matching.length, total: `$${site.millions(total)}` };
}

async function readShown(page) {
    const text = await page.textContent('#shown');
    const match = /^\s*(\d+)(?: of \d+)? projects? shown, (\$[\d,]+\.\d{3}) million/.exec(text);
    return match ? { count: Number(match[1]), total: match[2] } : { text };
}

// Waits until #shown tells of `matching` (the script may answer a moment after the
// event), then asserts it, and that exactly those rows are visible.
async function expectView(page, matching) {
    const expected = shownFor(matching);
    await page.waitForFunction(
        (count) => new RegExp(`^\\s*${count}( of \\d+)? projects? shown`).test(document.getElementById('shown').textContent),
        expected.count, { timeout: 3000 }).catch(() => {});
    assert.deepEqual(await readShown(page), expected);
    assert.deepEqual((await visibleRows(page)).sort(), matching.map((p) => p.tip).sort());
}

const byTip = (tip) => projects.find((project) => project.tip === tip);
const fragment = async (page) => decodeURIComponent(new URL(page.url()).hash);

describe('the finder', () => {
    test('shows every project with their count and total, and the whole table without the script', async () => {
        await onPage(demo.siteDir, async (page) => {
            await openFinder(page);
            await expectView(page, projects);
            const all = shownFor(projects);
            assert.equal((await page.textContent('#shown')).trim(),
                         `${all.count} projects shown, ${all.total} million in program years ` +
                         `${yearHeadings[1]} to ${yearHeadings[5]}`);
        });
        await onPage(demo.siteDir, async (page) => {
            await page.goto(site.siteUrl(demo.siteDir, 'index.html'));
            assert.equal(await page.isVisible('#filters'), false);
            assert.equal((await visibleRows(page)).length, projects.length);
        }, { javaScriptEnabled: false });
    });

    test('filters by municipality, then by fund source too, and the address keeps the filters', async () => {
        await onPage(demo.siteDir, async (page) => {
            await openFinder(page);
            await page.selectOption('#filter-division', 'Regional');
            await expectView(page, projects.filter((p) => p.division === 'Regional'));
            await page.selectOption('#filter-division', '');

            const town = 'Port Avery (C)';
            const inTown = projects.filter((p) => p.municipality === town);
            await page.selectOption('#filter-municipality', town);
            await expectView(page, inTown);

            const withFund = inTown.filter((p) => p.funding.some((row) => row.code === 'HBP'));
            await page.selectOption('#filter-fund', 'HBP');
            await expectView(page, withFund);
            assert.match(await fragment(page), /municipality=Port Avery \(C\)/);
            assert.match(await fragment(page), /fund=HBP/);

            await page.selectOption('#filter-municipality', '');
            await expectView(page, projects.filter((p) => p.funding.some((row) => row.code === 'HBP')));

            await page.click('#filter-clear');
            await expectView(page, projects);
            assert.equal(await page.inputValue('#filter-fund'), '');
        });
    });

    test('searches TIP numbers, PINs and descriptions in any letter case', async () => {
        // Each query is matched against the data as written: the expected rows are the
        // projects whose TIP number, PIN or a description line holds it.
        const holds = (query) => (p) =>
            [p.tip, p.pin, ...p.description].some((text) => text.toLowerCase().includes(query.toLowerCase()));
        const queries = [
            { query: '5257.43', note: 'a PIN of one project' },
            { query: '5874.17', note: 'a PIN two projects share' },
            { query: 'ca1', note: 'a TIP number in lower case, and those it begins' },
            { query: 'CHEVRON SIGNS', note: 'description words in upper case' },
            { query: 'no project says this', note: 'nothing' },
        ];
        await onPage(demo.siteDir, async (page) => {
            await openFinder(page);
            for (const { query, note } of queries) {
                const matching = projects.filter(holds(query));
                await page.fill('#filter-text', query);
                await expectView(page, matching).catch((error) => {
                    throw new Error(`${note} (${query}): ${error.message}`);
                });
            }
            assert.ok(projects.filter(holds('5874.17')).length === 2, 'the demo has a shared PIN');
        });
    });

    test('sorts by total both ways and says so in aria-sort and the address', async () => {
        await onPage(demo.siteDir, async (page) => {
            await openFinder(page);
            const totals = async () => (await visibleRows(page)).map((tip) => site.programTotal(byTip(tip)));
            const header = page.locator('th:has(button[data-sort-key="total"])');
            const seen = new Set();
            for (let click = 0; click < 2; ++click) {
                await page.click('button[data-sort-key="total"]');
                const order = await header.getAttribute('aria-sort');
                seen.add(order);
                const sorted = [...(await totals())].sort((a, b) => (order === 'ascending' ? a - b : b - a));
                assert.deepEqual(await totals(), sorted, `rows in ${order} order of total`);
                assert.match(await fragment(page), new RegExp(`sort=total&dir=${order === 'ascending' ? 'asc' : 'desc'}`));
            }
            assert.deepEqual([...seen].sort(), ['ascending', 'descending']);
        });
    });

    test('an address with filters, a search and a sort opens that view', async () => {
        const town = 'Port Avery (C)';
        const matching = projects.filter((p) =>
            p.municipality === town && [p.tip, p.pin, ...p.description].some((t) => t.toLowerCase().includes('ny')));
        assert.ok(matching.length >= 2, 'the view shows several rows');
        await onPage(demo.siteDir, async (page) => {
            await openFinder(page, `#municipality=${encodeURIComponent(town)}&q=NY&sort=total&dir=desc`);
            assert.equal(await page.inputValue('#filter-municipality'), town);
            assert.equal(await page.inputValue('#filter-text'), 'NY');
            await expectView(page, matching);
            const totals = (await visibleRows(page)).map((tip) => site.programTotal(byTip(tip)));
            assert.deepEqual(totals, [...totals].sort((a, b) => b - a));
            assert.equal(await page.getAttribute('th:has(button[data-sort-key="total"])', 'aria-sort'), 'descending');
        });
    });

    test('works from the keyboard alone: skip link, every filter, a sort', async () => {
        const controls = ['filter-division', 'filter-municipality', 'filter-jurisdiction', 'filter-fund', 'filter-type',
                          'filter-phase', 'filter-year', 'filter-federal', 'filter-text', 'filter-clear'];
        await onPage(demo.siteDir, async (page) => {
            await openFinder(page);
            await page.keyboard.press('Tab');
            const skip = await page.evaluate(() => {
                const link = document.activeElement;
                const box = link.getBoundingClientRect();
                return { href: link.getAttribute('href'), onScreen: box.width > 0 && box.top >= 0 && box.left >= 0 };
            });
            assert.deepEqual(skip, { href: '#main', onScreen: true });

            // Tab reaches every control of the filters once, in the order of the page.
            const reached = [];
            for (let step = 0; step < 40 && reached.length < controls.length; ++step) {
                await page.keyboard.press('Tab');
                const id = await page.evaluate(() => document.activeElement.id);
                if (controls.includes(id)) reached.push(id);
            }
            assert.deepEqual([...reached].sort(), [...controls].sort());
            const tabs = (from, to) => reached.indexOf(to) - reached.indexOf(from);

            // Back to the municipality; a select takes the option whose start is typed.
            const focused = () => page.evaluate(() => document.activeElement.id);
            for (let step = 0; step < tabs('filter-municipality', reached.at(-1)); ++step) await page.keyboard.press('Shift+Tab');
            assert.equal(await focused(), 'filter-municipality');
            await page.keyboard.type('Port Avery');
            await expectView(page, projects.filter((p) => p.municipality === 'Port Avery (C)'));

            const toText = tabs('filter-municipality', 'filter-text');
            for (let step = 0; step < Math.abs(toText); ++step) await page.keyboard.press(toText > 0 ? 'Tab' : 'Shift+Tab');
            assert.equal(await focused(), 'filter-text');
            await page.keyboard.type('rumble');
            await expectView(page, projects.filter((p) => p.municipality === 'Port Avery (C)' &&
                                                        p.description.join(' ').toLowerCase().includes('rumble')));

            const onSortButton = () => page.evaluate(() => document.activeElement.dataset.sortKey === 'tip');
            for (let step = 0; step < 30 && !(await onSortButton()); ++step) await page.keyboard.press('Tab');
            assert.ok(await onSortButton(), 'Tab reaches the sort buttons');
            await page.keyboard.press('Enter');
            assert.ok(await page.getAttribute('th:has(button[data-sort-key="tip"])', 'aria-sort'));
        });
    });
});

describe('the pages', () => {
    test('a TIP number in the finder and one named in a description lead to their pages', async () => {
        // A project whose description names another project's TIP number, found in the data.
        const tips = new Set(projects.map((p) => p.tip));
        const naming = projects.find((p) => p.description.some((line) =>
            line.split(/[^A-Za-z0-9]+/).some((word) => tips.has(word) && word !== p.tip)));
        const named = naming.description.join(' ').split(/[^A-Za-z0-9]+/).find((w) => tips.has(w) && w !== naming.tip);

        await onPage(demo.siteDir, async (page) => {
            await openFinder(page);
            await page.click(`#project-table tr[data-tip="${naming.tip}"] a`);
            assert.ok(page.url().endsWith(`/projects/${naming.tip}.html`));
            assert.equal((await page.textContent('h1')).trim(), `Project ${naming.tip}`);
            const funding = await page.textContent('main table');
            for (const row of naming.funding) assert.ok(funding.includes(row.code), `the funding shows ${row.code}`);

            await page.click(`main a:text-is("${named}")`);
            assert.ok(page.url().endsWith(`/projects/${named}.html`));
            assert.equal((await page.textContent('h1')).trim(), `Project ${named}`);

            await page.click('main a[href$="index.html"]');
            await page.waitForSelector('html[data-finder="ready"]', { state: 'attached' });
        });
    });

    test('a project page lists the amendments of amend.lst', async () => {
        const amendments = readFileSync(path.join(demo.dataDir, 'amend.lst'), 'latin1').split(/\r?\n/)
            .filter((line) => line.trim()).map((line) => line.split('","').map((item) => item.replace(/"/g, '')));
        const dates = amendments.filter(([tip]) => tip === 'RG2').map(([, date]) => date);
        assert.equal(dates.length, 2);
        await onPage(demo.siteDir, async (page) => {
            await page.goto(site.siteUrl(demo.siteDir, 'projects/RG2.html'));
            const text = await page.textContent('main');
            for (const date of dates) assert.ok(text.includes(date), date);
        });
    });

    test('the summary draws each chart with a text alternative and its table after it', async () => {
        await onPage(demo.siteDir, async (page) => {
            await page.goto(site.siteUrl(demo.siteDir, 'summary.html'));
            // The table of a chart comes after it, before the next chart or heading.
            const figures = await page.$$eval('main figure', (list) => list.map((figure) => {
                let table = false;
                for (let next = figure.nextElementSibling; next && !next.matches('figure, h2'); next = next.nextElementSibling) {
                    table ||= next.matches('table') || next.querySelector('table') !== null;
                }
                return {
                    title: figure.querySelector('svg[role="img"] > title')?.textContent.trim().length > 0,
                    desc: figure.querySelector('svg[role="img"] > desc')?.textContent.trim().length > 0,
                    table,
                };
            }));
            assert.deepEqual(figures, [{ title: true, desc: true, table: true }, { title: true, desc: true, table: true }]);
        });
    });
});

// Axe on each kind of page, a screenshot of each at the width of a desktop and of a phone
// for a person to look at, and at 375 px nothing but the table's own region may scroll
// sideways. Axe runs at one width: its rules do not change with the width, and it takes
// seconds a page.
describe('accessibility and layout', () => {
    const pages = [
        { name: 'index', file: 'index.html', axe: true },
        { name: 'index-filtered', file: 'index.html',
          fragment: `#municipality=${encodeURIComponent('Port Avery (C)')}&sort=total&dir=desc` },
        { name: 'project', file: 'projects/CA1.html', axe: true },
        { name: 'summary', file: 'summary.html', axe: true },
        { name: 'downloads', file: 'downloads.html', axe: true },
    ];
    for (const width of [1280, 375]) {
        test(`at ${width} px ${width > 375 ? 'axe finds no violation' : 'nothing scrolls sideways'}`, async () => {
            mkdirSync(shotsDir, { recursive: true });
            await onPage(demo.siteDir, async (page) => {
                for (const { name, file, axe, fragment: hash } of pages) {
                    if (file === 'index.html') await openFinder(page, hash);
                    else await page.goto(site.siteUrl(demo.siteDir, file));
                    await page.screenshot({ path: path.join(shotsDir, `${name}-${width}.png`), fullPage: file !== 'index.html' });
                    const scrollWidth = await page.evaluate(() => document.documentElement.scrollWidth);
                    assert.ok(scrollWidth <= width, `${name} is ${scrollWidth} px wide at ${width} px`);
                    if (!axe || width === 375) continue;
                    // Axe's preload would fetch the style sheets, which the pages' own policy refuses.
                    const result = await new AxeBuilder({ page }).options({ preload: false }).setLegacyMode(true)
                        .withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
                    assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`),
                                     [], name);
                }
            }, { viewport: { width, height: 900 } });
        });
    }
});

describe('a data set built to break out of the page', () => {
    const script = '<script>alert(1)</script>';
    const hostileFields = { pin: script, municipality: "O'Hara &amp; <b>Sons</b>", jurisdiction: '=SUM(A1)',
                            agency: '+1-2', lettingDate: '@x' };
    const hostileLines = ['He said "<script>alert(2)</script>" & left.', '<img src=x onerror=alert(3)> =SUM(A1),+1-2,@x'];
    const tip = 'BR3';
    let hostile;

    // The hostile values go into one project's field line and description, as far as the
    // division file format can hold them: no comma or double quote in a field.
    before(() => {
        hostile = site.makeSite({
            edit: (dataDir) => {
                const file = path.join(dataDir, 'brenmore.dat');
                site.editLine(file, (line) => line.startsWith(`${tip},`), (line) => {
                    const fields = line.split(',');
                    [fields[1], fields[4], fields[3], fields[5], fields[6]] =
                        [hostileFields.pin, hostileFields.municipality, hostileFields.jurisdiction,
                         hostileFields.agency, hostileFields.lettingDate];
                    return fields.join(',');
                });
                site.editLine(file, (line) => line.startsWith('Reconstruct NY 147 from Hessian'),
                         (line) => `${hostileLines[0]}\r\n${hostileLines[1]}\r\n${line}`);
            },
        });
    });
    after(() => hostile?.remove());

    test('shows every value as typed and runs none of it', async () => {
        await onPage(hostile.siteDir, async (page) => {
            // Every script of a page is the site's own file: none came from the data.
            const ownScriptsOnly = async () => {
                const sources = await page.$$eval('script', (list) => list.map((s) => s.getAttribute('src') ?? 'inline'));
                assert.ok(sources.every((src) => /^(\.\.\/)?(assets\/finder\.js|finder-text\.js)$/.test(src)), sources.join(' '));
            };
            // A hostile address fragment is only a search text, too.
            await openFinder(page, `#q=${encodeURIComponent('<img src=x onerror=alert(4)>')}`, hostile.siteDir);
            assert.equal(await page.inputValue('#filter-text'), '<img src=x onerror=alert(4)>');
            // The searched text, a script file of its own, holds the hostile description as text.
            await page.fill('#filter-text', '"<script>alert(2)');
            assert.deepEqual(await visibleRows(page), [tip]);
            await page.fill('#filter-text', '');
            await ownScriptsOnly();
            const row = page.locator(`#project-table tr[data-tip="${tip}"]`);
            assert.ok((await row.textContent()).includes(hostileFields.municipality));
            assert.ok((await row.textContent()).includes(hostileLines[0]));

            // The hostile municipality is an option like any other and filters to its project.
            await page.selectOption('#filter-municipality', hostileFields.municipality);
            assert.deepEqual(await visibleRows(page), [tip]);

            await page.click(`#project-table tr[data-tip="${tip}"] a`);
            await ownScriptsOnly();
            const main = await page.textContent('main');
            for (const value of [...Object.values(hostileFields), ...hostileLines]) {
                assert.ok(main.includes(value), `the project page shows ${value}`);
            }
            assert.equal(await page.locator('main img, main b').count(), 0);
        });
    });
});
