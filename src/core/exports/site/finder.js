// The project finder: filters, searches and sorts the rows of the project table that
// the page already holds, keeps the choices in the address's fragment so that a link
// shares the view, and tells the count and total of the rows shown. Without this
// script the whole table shows.
(function () {
  "use strict";

  var FILTERS = [
    { key: "division", id: "filter-division", field: "division" },
    { key: "municipality", id: "filter-municipality", field: "municipality" },
    { key: "jurisdiction", id: "filter-jurisdiction", field: "jurisdiction" },
    { key: "fund", id: "filter-fund", list: "funds" },
    { key: "type", id: "filter-type", field: "type" },
    { key: "phase", id: "filter-phase", list: "phases" },
    { key: "year", id: "filter-year", list: "years" }
  ];
  var SORT_KEYS = ["tip", "division", "municipality", "description", "type", "funds", "total"];

  var table = document.getElementById("project-table");
  var form = document.getElementById("filters");
  var shown = document.getElementById("shown");
  if (!table || !form || !shown) return;

  var tbody = table.tBodies[0];
  var textBox = document.getElementById("filter-text");
  var federalBox = document.getElementById("filter-federal");
  var collator = new Intl.Collator("en", { numeric: true, sensitivity: "base" });
  var sortState = { key: "", dir: "asc" };

  // Amounts travel as whole thousandths, so that a total is the sum of the figures shown.
  function thousandths(text) {
    var match = /^(-?)(\d+)(?:\.(\d{0,3}))?$/.exec(text || "");
    if (!match) return 0;
    var value = parseInt(match[2], 10) * 1000 + parseInt(((match[3] || "") + "000").slice(0, 3), 10);
    return match[1] ? -value : value;
  }

  function millions(value) {
    var negative = value < 0;
    var magnitude = Math.abs(value);
    var whole = Math.floor(magnitude / 1000);
    var part = String(magnitude % 1000);
    while (part.length < 3) part = "0" + part;
    return (negative ? "-" : "") + whole.toLocaleString("en-US") + "." + part;
  }

  // What each row is filtered by is read once; what it is searched and sorted by only
  // when first asked for, so that the finder is ready as soon as the page is.
  var rows = Array.prototype.map.call(tbody.rows, function (row, index) {
    var d = row.dataset;
    return {
      element: row,
      index: index,
      tip: d.tip || "",
      text: "",
      division: d.division || "",
      municipality: d.municipality || "",
      jurisdiction: d.jurisdiction || "",
      type: d.type || "",
      funds: d.funds || "|",
      phases: d.phases || "|",
      years: d.years || "|",
      federal: d.federal === "1",
      total: thousandths(d.total),
      search: null,
      sort: null
    };
  });

  function searchTextOf(row) {
    if (row.search === null) row.search = (row.tip + " " + row.text).toLowerCase();
    return row.search;
  }

  function sortKeysOf(row) {
    if (row.sort === null) {
      var cells = row.element.cells;
      var text = function (k) { return cells[k] ? cells[k].textContent : ""; };
      row.sort = { tip: row.tip, division: text(1), municipality: text(2), description: text(3),
                   type: text(4), funds: text(5) };
    }
    return row.sort;
  }

  // The PINs and descriptions come from finder-text.js, read once the finder is ready;
  // until then a search looks at the TIP numbers, and a search already typed is made
  // again when they come.
  function loadSearchText() {
    var script = document.createElement("script");
    script.src = "finder-text.js";
    var root = document.documentElement;
    script.onload = function () {
      var texts = window.tipFinderText;
      if (!Array.isArray(texts) || texts.length !== rows.length) {
        root.setAttribute("data-finder-text", "unavailable");
        return;
      }
      rows.forEach(function (row, index) {
        row.text = String(texts[index]);
        row.search = null;
      });
      if (textBox && textBox.value.trim()) apply();
      root.setAttribute("data-finder-text", "ready");
    };
    script.onerror = function () { root.setAttribute("data-finder-text", "unavailable"); };
    document.head.appendChild(script);
  }

  var span = shown.getAttribute("data-span") || "";

  function control(filter) {
    return document.getElementById(filter.id);
  }

  function currentChoices() {
    var choices = {};
    FILTERS.forEach(function (filter) {
      var box = control(filter);
      if (box && box.value) choices[filter.key] = box.value;
    });
    if (federalBox && federalBox.checked) choices.federal = "1";
    var words = textBox ? textBox.value.trim() : "";
    if (words) choices.q = words;
    return choices;
  }

  function matches(row, choices, terms) {
    for (var i = 0; i < FILTERS.length; i++) {
      var filter = FILTERS[i];
      var wanted = choices[filter.key];
      if (!wanted) continue;
      if (filter.field && row[filter.field] !== wanted) return false;
      if (filter.list && row[filter.list].indexOf("|" + wanted + "|") < 0) return false;
    }
    if (choices.federal && !row.federal) return false;
    for (var t = 0; t < terms.length; t++) {
      if (searchTextOf(row).indexOf(terms[t]) < 0) return false;
    }
    return true;
  }

  function fragment(choices) {
    var parts = [];
    Object.keys(choices).forEach(function (key) {
      parts.push(key + "=" + encodeURIComponent(choices[key]));
    });
    if (sortState.key) {
      parts.push("sort=" + sortState.key);
      parts.push("dir=" + sortState.dir);
    }
    return parts.join("&");
  }

  function remember(choices) {
    var wanted = fragment(choices);
    var now = window.location.hash.replace(/^#/, "");
    if (wanted === now) return;
    var address = window.location.href.replace(/#.*$/, "") + (wanted ? "#" + wanted : "");
    try {
      window.history.replaceState(null, "", address);
    } catch (e) {
      // Some browsers keep a page opened from the disk from rewriting its address;
      // the view still works, it only cannot be shared as a link.
    }
  }

  function apply() {
    var choices = currentChoices();
    var terms = choices.q ? choices.q.toLowerCase().split(/\s+/) : [];
    var count = 0;
    var total = 0;
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i];
      var match = matches(row, choices, terms);
      if (row.element.hidden === match) row.element.hidden = !match;
      if (match) {
        count++;
        total += row.total;
      }
    }
    var counted = count === rows.length
      ? count + (count === 1 ? " project" : " projects")
      : count + " of " + rows.length + (rows.length === 1 ? " project" : " projects");
    shown.textContent = counted + " shown, $" + millions(total) + " million in program years " + span;
    remember(choices);
  }

  function sortBy(key, dir) {
    if (SORT_KEYS.indexOf(key) < 0) return;
    sortState = { key: key, dir: dir === "desc" ? "desc" : "asc" };
    var sign = sortState.dir === "desc" ? -1 : 1;
    var ordered = rows.slice().sort(function (a, b) {
      var order = key === "total" ? a.total - b.total
        : collator.compare(sortKeysOf(a)[key], sortKeysOf(b)[key]);
      return order !== 0 ? sign * order : a.index - b.index;
    });
    var fragmentNode = document.createDocumentFragment();
    ordered.forEach(function (row) { fragmentNode.appendChild(row.element); });
    tbody.appendChild(fragmentNode);
    Array.prototype.forEach.call(table.tHead.querySelectorAll("th"), function (th) {
      var button = th.querySelector("button[data-sort-key]");
      if (button && button.getAttribute("data-sort-key") === key)
        th.setAttribute("aria-sort", sortState.dir === "desc" ? "descending" : "ascending");
      else
        th.removeAttribute("aria-sort");
    });
  }

  // The choices an address's fragment names, put into the controls.
  function restore() {
    var values = {};
    window.location.hash.replace(/^#/, "").split("&").forEach(function (part) {
      var at = part.indexOf("=");
      if (at <= 0) return;
      try {
        values[part.slice(0, at)] = decodeURIComponent(part.slice(at + 1));
      } catch (e) {
        // A damaged part of an address is left out.
      }
    });
    FILTERS.forEach(function (filter) {
      var box = control(filter);
      if (!box) return;
      box.value = values[filter.key] || "";
      if (box.selectedIndex < 0) box.value = "";
    });
    if (federalBox) federalBox.checked = values.federal === "1";
    if (textBox) textBox.value = values.q || "";
    if (values.sort) sortBy(values.sort, values.dir);
    apply();
  }

  FILTERS.forEach(function (filter) {
    var box = control(filter);
    if (box) box.addEventListener("change", apply);
  });
  if (federalBox) federalBox.addEventListener("change", apply);
  if (textBox) textBox.addEventListener("input", apply);
  form.addEventListener("submit", function (event) { event.preventDefault(); });
  var clear = document.getElementById("filter-clear");
  if (clear) {
    clear.addEventListener("click", function () {
      FILTERS.forEach(function (filter) {
        var box = control(filter);
        if (box) box.value = "";
      });
      if (federalBox) federalBox.checked = false;
      if (textBox) textBox.value = "";
      apply();
    });
  }
  Array.prototype.forEach.call(table.tHead.querySelectorAll("button[data-sort-key]"), function (button) {
    button.addEventListener("click", function () {
      var key = button.getAttribute("data-sort-key");
      var dir = sortState.key === key && sortState.dir === "asc" ? "desc" : "asc";
      sortBy(key, dir);
      apply();
    });
  });
  window.addEventListener("hashchange", function () {
    if (window.location.hash.replace(/^#/, "") !== fragment(currentChoices())) restore();
  });

  form.hidden = false;
  restore();
  document.documentElement.setAttribute("data-finder", "ready");
  loadSearchText();
})();
