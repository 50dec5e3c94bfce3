// What the browser tests and the timing script share: a site written by tip-batch from a
// fresh copy of a data directory, headless chromium that lets no request leave the site,
// and a reader of the division files that works out from the data alone what the finder
// should show.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

// tip-batch and the source tree, as ctest hands them over.
export const tipBatch = process.env.TIP_BATCH ?? 'build/ci/src/cli/tip-batch';
export const sourceDir = path.resolve(process.env.TIP_SOURCE_DIR ?? '.');
export const demoDir = path.join(sourceDir, 'examples', 'demo');
export const chromiumPath = process.env.TIP_CHROMIUM ?? '/usr/bin/chromium';

// Every site is written at the same moment, so that its pages are the same from run to run.
export const writtenAt = '2026-12-18T09:00';

// Copies `fromDir` into a new temporary directory, lets `edit` change the copy's files,
// and writes the site of the copy with tip-batch. Returns the copy, the site and a
// function that removes both.
export function makeSite({ fromDir = demoDir, edit } = {}) {
    const work = mkdtempSync(path.join(tmpdir(), 'tip-site-'));
    const dataDir = path.join(work, 'data');
    const siteDir = path.join(work, 'site');
    cpSync(fromDir, dataDir, { recursive: true });
    if (edit) edit(dataDir);
    execFileSync(tipBatch, ['--data', dataDir, '--now', writtenAt, 'site', siteDir],
                 { stdio: ['ignore', 'pipe', 'pipe'] });
    return { dataDir, siteDir, remove: () => rmSync(work, { recursive: true, force: true }) };
}

export function siteUrl(siteDir, page) {
    return pathToFileURL(path.join(siteDir, page)).href;
}

// Headless chromium as this closed network needs it: nothing in the background reaches
// out. Playwright gives every launch a fresh profile of its own.
export function launchBrowser() {
    return chromium.launch({
        executablePath: chromiumPath,
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'],
    });
}

// A browser context in which every request for anything but a file of `siteDir` is
// refused and recorded, and every dialog, page error and console error is recorded:
// the site must end a test with all four lists empty.
export async function guardedContext(browser, siteDir, options = {}) {
    const context = await browser.newContext(options);
    const siteRoot = pathToFileURL(siteDir).href + '/';
    const faults = { requests: [], dialogs: [], errors: [] };
    await context.route('**/*', (route) => {
        const url = route.request().url();
        if (url.startsWith(siteRoot)) return route.continue();
        faults.requests.push(url);
        return route.abort();
    });
    context.on('page', (page) => watchPage(page, faults));
    return { context, faults };
}

function watchPage(page, faults) {
    page.on('dialog', (dialog) => {
        faults.dialogs.push(`${dialog.type()}: ${dialog.message()}`);
        dialog.dismiss().catch(() => {});
    });
    page.on('pageerror', (error) => faults.errors.push(`${page.url()}: ${error.message}`));
    // A refusal by the Content-Security-Policy shows as a console error.
    page.on('console', (message) => {
        if (message.type() === 'error') faults.errors.push(`${page.url()}: ${message.text()}`);
    });
}

// ---- The data set as the division files hold it ----

// Reads division.lst and every division file of `dataDir` into plain projects:
// { tip, pin, type, jurisdiction, municipality, agency, division, description: [lines],
//   funding: [{ code, amounts: [7 thousandths or null], phases: [7] }] }.
// Amounts are whole thousandths of a million, so that sums are exact.
export function readProjects(dataDir) {
    const names = readdirSync(dataDir);
    const resolve = (name) => names.find((n) => n.toLowerCase() === name.toLowerCase()) ?? name;
    const projects = [];
    for (const line of lines(path.join(dataDir, 'division.lst'))) {
        if (!line.trim()) continue;
        const file = line.split(',')[1].trim().replace(/^"|"$/g, '').replace(/^[\\/]/, '');
        projects.push(...readDivision(path.join(dataDir, resolve(file))));
    }
    return projects;
}

function lines(file) {
    return readFileSync(file, 'latin1').split(/\r?\n/);
}

function readDivision(file) {
    const text = lines(file);
    const header = text[0];
    const kind = header[0];
    const afterPrefix = header.indexOf(' ', 3);
    const division = header.slice(header.indexOf(' ', afterPrefix + 1) + 1);
    const projects = [];
    let i = 1;
    while (i + 1 < text.length && text[i + 1].trim()) {
        i += 1;  // the separator line
        const fields = text[i++].split(',').map((f) => f.trim());
        const project = {
            tip: fields[0], pin: fields[1], type: fields[2], jurisdiction: fields[3],
            municipality: fields[4], agency: fields[5], division, description: [], funding: [],
        };
        if (kind === '2' && fields.length > 16) project.tableGroup = fields[16];
        while (!text[i].startsWith('DesEnd')) project.description.push(text[i++]);
        i += 1;
        while (text[i].split(',')[0].trim() !== 'End') project.funding.push(fundingRow(text[i++]));
        i += 1;
        projects.push(project);
    }
    return projects;
}

function fundingRow(line) {
    const items = line.split(',');
    const amounts = [];
    const phases = [];
    for (let column = 0; column < 7; ++column) {
        const amount = (items[2 + 2 * column] ?? '').trim();
        amounts.push(amount === '' ? null : Math.round(Number(amount) * 1000));
        phases.push((items[3 + 2 * column] ?? '').trim());
    }
    return { code: items[1].trim(), amounts, phases };
}

// The funds of program years 1 to 5 (year columns 1 to 5 of 0 to 6), in thousandths.
export function programTotal(project) {
    let total = 0;
    for (const row of project.funding) {
        for (let column = 1; column <= 5; ++column) total += row.amounts[column] ?? 0;
    }
    return total;
}

// "1,234.567" for 1234567 thousandths.
export function millions(thousandths) {
    const whole = Math.trunc(thousandths / 1000).toLocaleString('en-US');
    return `${whole}.${String(Math.abs(thousandths) % 1000).padStart(3, '0')}`;
}

// Replaces the first line of `file` that `match` accepts by what `change` makes of it.
export function editLine(file, match, change) {
    const text = readFileSync(file, 'latin1').split('\r\n');
    const at = text.findIndex(match);
    if (at < 0) throw new Error(`no line to edit in ${file}`);
    text[at] = change(text[at]);
    writeFileSync(file, text.join('\r\n'), 'latin1');
}
