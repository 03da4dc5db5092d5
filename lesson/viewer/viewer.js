// The lesson viewer: replays the recorded changes step by step and draws the map as the program's window
// does. Every text of the lesson is put on the page with textContent, never parsed as markup.
(function () {
  "use strict";

  const GREEN = 0x00ff00;
  const HIGHLIGHT = 0;
  const MAP_MARGIN = 0.1;
  const ROW_HEIGHT = 18;
  const LIST_SCALE = 1.2;
  const FONT = '11px "DejaVu Sans", Verdana, sans-serif';
  // Above this many roads the lines are stroked in batches by colour: the picture is the same but for the
  // order of crossing lines, and a big network stays quick to redraw.
  const BATCH_ROADS = 4000;

  const $ = (id) => document.getElementById(id);

  function fail(text) {
    const error = $("error");
    error.hidden = false;
    error.textContent = text;
  }

  let lesson;
  try {
    lesson = JSON.parse($("lesson-data").textContent);
  } catch (e) {
    fail("This lesson file is damaged: its data cannot be read.");
    return;
  }

  const cityCount = lesson.names.length;
  const roadCount = Math.floor(lesson.roads.length / 3);
  const stepCount = lesson.steps.length;

  // ---- The window's state, as the changes leave it ----
  const state = {
    levels: new Int32Array(cityCount).fill(-1),
    cityColors: new Uint32Array(cityCount).fill(GREEN),
    roadColors: new Uint32Array(roadCount).fill(GREEN),
    columns: [], // {title, right, width}
    rows: [], // arrays of cells
    status: "",
  };
  let changedRows = new Set();

  // Applies one change and returns what undoes it.
  function apply(change) {
    switch (change[0]) {
      case 0: {
        const undo = [9, state.columns, state.rows];
        state.columns = [];
        state.rows = [];
        return undo;
      }
      case 1: {
        const index = Math.min(change[1], state.columns.length);
        state.columns.splice(index, 0, { title: change[2], right: change[3] === 1, width: change[4] });
        for (const row of state.rows) row.splice(index, 0, "");
        return [10, index];
      }
      case 2: {
        const index = Math.min(change[1], state.rows.length);
        const row = new Array(Math.max(state.columns.length, 1)).fill("");
        row[0] = change[2];
        state.rows.splice(index, 0, row);
        changedRows.add(index);
        return [11, index];
      }
      case 3: {
        const row = state.rows[change[1]];
        if (!row || change[2] < 0 || change[2] >= row.length) return null;
        const old = row[change[2]];
        row[change[2]] = change[3];
        changedRows.add(change[1]);
        return [3, change[1], change[2], old];
      }
      case 4: {
        const undo = [12, state.levels.slice(), state.cityColors.slice(), state.roadColors.slice()];
        state.levels.fill(-1);
        state.cityColors.fill(GREEN);
        state.roadColors.fill(GREEN);
        return undo;
      }
      case 5: {
        const old = state.roadColors[change[1]];
        state.roadColors[change[1]] = change[2];
        return [5, change[1], old];
      }
      case 6: {
        const old = state.levels[change[1]];
        state.levels[change[1]] = change[2];
        return [6, change[1], old];
      }
      case 7: {
        const old = state.cityColors[change[1]];
        state.cityColors[change[1]] = change[2];
        return [7, change[1], old];
      }
      case 8: {
        const old = state.status;
        state.status = change[1];
        return [8, old];
      }
      // The undoing forms.
      case 9:
        state.columns = change[1];
        state.rows = change[2];
        return null;
      case 10:
        state.columns.splice(change[1], 1);
        for (const row of state.rows) row.splice(change[1], 1);
        return null;
      case 11:
        state.rows.splice(change[1], 1);
        return null;
      case 12:
        state.levels = change[1];
        state.cityColors = change[2];
        state.roadColors = change[3];
        return null;
    }
    return null;
  }

  // The undo list of every step passed forward, to go back without replaying from the start.
  const undoLogs = new Array(stepCount);
  let current = 0; // the step shown, 1-based; 0 before the first

  function forward() {
    const log = [];
    for (const change of lesson.steps[current]) {
      const undo = apply(change);
      if (undo) log.push(undo);
    }
    undoLogs[current] = log;
    current += 1;
  }

  function backward() {
    current -= 1;
    const log = undoLogs[current];
    for (let i = log.length - 1; i >= 0; --i) apply(log[i]);
    undoLogs[current] = undefined;
  }

  function goTo(step) {
    step = Math.max(Math.min(step, stepCount), stepCount > 0 ? 1 : 0);
    if (step === current) return;
    changedRows = new Set();
    while (current < step) {
      if (current === step - 1) changedRows = new Set();
      forward();
    }
    let wentBack = false;
    while (current > step) {
      backward();
      wentBack = true;
    }
    // Going back, the rows to mark are those the shown step changed: found by replaying it once.
    if (wentBack && current > 0) {
      backward();
      changedRows = new Set();
      forward();
    }
    render();
  }

  // ---- The map: the window's projection and drawing ----
  const canvas = $("map");
  const context = canvas.getContext("2d");
  const frame = lesson.map;
  const width = frame.width;
  const height = frame.height;
  const baseX = new Float64Array(cityCount);
  const baseY = new Float64Array(cityCount);

  function truncateOrZero(value) {
    if (!Number.isFinite(value)) return 0;
    return Math.max(-2147483648, Math.min(2147483647, Math.trunc(value)));
  }
  function projectLongitude(longitude, minimum, maximum) {
    const d = maximum - minimum;
    const m = d * MAP_MARGIN;
    return truncateOrZero(((longitude - minimum) + m) * width / ((m + m) + d));
  }
  function projectLatitude(latitude, minimum, maximum) {
    const d = maximum - minimum;
    const m = d * MAP_MARGIN;
    return truncateOrZero(height * ((m + maximum) - latitude) / ((m + m) + d));
  }
  (function project() {
    if (frame.placed) {
      for (let i = 0; i < cityCount; ++i) {
        baseX[i] = projectLongitude(lesson.longitudes[i], frame.minLongitude, frame.maxLongitude);
        baseY[i] = projectLatitude(lesson.latitudes[i], frame.minLatitude, frame.maxLatitude);
      }
      return;
    }
    // No city placed: evenly on a circle, the head at the top and the others clockwise, kept round.
    const halfWidth = width > height && height > 0 ? width / height : 1.0;
    const halfHeight = height > width && width > 0 ? height / width : 1.0;
    for (let i = 0; i < cityCount; ++i) {
      let east = 0.0;
      let north = 0.0;
      if (cityCount > 1) {
        const angle = 2.0 * Math.PI * i / cityCount;
        east = Math.sin(angle);
        north = Math.cos(angle);
      }
      baseX[i] = projectLongitude(east, -halfWidth, halfWidth);
      baseY[i] = projectLatitude(north, -halfHeight, halfHeight);
    }
  })();

  const view = { zoom: 1, panX: 0, panY: 0 };
  const allNames = $("all-names");
  allNames.checked = cityCount <= 200;

  const cssColors = new Map();
  function cssColor(color) {
    let text = cssColors.get(color);
    if (text === undefined) {
      text = "rgb(" + (color & 0xff) + "," + ((color >> 8) & 0xff) + "," + ((color >> 16) & 0xff) + ")";
      cssColors.set(color, text);
    }
    return text;
  }

  // Labels that would overlap one already drawn are left out when not every name is asked for.
  class LabelSpace {
    constructor(every) {
      this.every = every;
      this.cells = new Map();
    }
    take(x, y, w, h) {
      if (this.every) return true;
      const size = 32;
      const x0 = Math.floor(x / size);
      const x1 = Math.floor((x + w) / size);
      const y0 = Math.floor(y / size);
      const y1 = Math.floor((y + h) / size);
      for (let cx = x0; cx <= x1; ++cx) {
        for (let cy = y0; cy <= y1; ++cy) {
          const boxes = this.cells.get(cx * 65536 + cy);
          if (!boxes) continue;
          for (const b of boxes) {
            if (x < b[0] + b[2] && b[0] < x + w && y < b[1] + b[3] && b[1] < y + h) return false;
          }
        }
      }
      for (let cx = x0; cx <= x1; ++cx) {
        for (let cy = y0; cy <= y1; ++cy) {
          const key = cx * 65536 + cy;
          if (!this.cells.has(key)) this.cells.set(key, []);
          this.cells.get(key).push([x, y, w, h]);
        }
      }
      return true;
    }
  }

  let textAscent = 9;
  const nameWidths = new Float64Array(cityCount).fill(-1);

  function drawMap() {
    const ratio = window.devicePixelRatio || 1;
    if (canvas.width !== Math.round(width * ratio)) {
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
      canvas.style.width = width + "px";
      canvas.style.height = height + "px";
    }
    const c = context;
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.fillStyle = "#000";
    c.fillRect(0, 0, width, height);
    c.fillStyle = "#fff";
    c.fillRect(1, 1, width - 2, height - 2);
    c.save();
    c.beginPath();
    c.rect(1, 1, width - 2, height - 2);
    c.clip();
    c.font = FONT;
    c.textBaseline = "alphabetic";
    const metrics = c.measureText("Hg");
    if (metrics.fontBoundingBoxAscent) textAscent = metrics.fontBoundingBoxAscent;

    const sx = (i) => Math.round(baseX[i] * view.zoom + view.panX);
    const sy = (i) => Math.round(baseY[i] * view.zoom + view.panY);
    const visible = (x, y, margin) => x > -margin && y > -margin && x < width + margin && y < height + margin;
    const space = new LabelSpace(allNames.checked);

    // Each style is set only when it changes: setting one is dear when a big network draws every city.
    let fill = null;
    const fillWith = (style) => {
      if (style !== fill) c.fillStyle = fill = style;
    };
    for (let i = 0; i < cityCount; ++i) {
      const x = sx(i);
      const y = sy(i);
      if (!visible(x, y, 200)) continue;
      fillWith(cssColor(state.cityColors[i]));
      c.fillRect(x - 2, y - 2, 4, 4);
      const name = lesson.names[i];
      if (nameWidths[i] < 0) nameWidths[i] = c.measureText(name).width;
      const w = Math.round(nameWidths[i]);
      const left = x - Math.trunc(w / 2);
      if (space.take(left, y - 18, w, 13)) {
        fillWith("#000");
        c.fillText(name, left, y - 18 + textAscent);
      }
      const level = state.levels[i];
      if (level >= 0) {
        const text = String(level);
        if (space.take(x + 3, y - 5, 7 * text.length, 13)) {
          fillWith("rgb(255,0,0)");
          c.fillText(text, x + 3, y - 5 + textAscent);
        }
      }
    }

    const roads = lesson.roads;
    const labelOf = (k, x1, y1, x2, y2) => {
      const lx = Math.trunc((x1 + x2) / 2) - 8;
      const ly = Math.trunc((y1 + y2) / 2) - 4;
      const text = String(roads[3 * k + 2]);
      if (!visible(lx, ly, 40)) return;
      if (!space.take(lx, ly, 7 * text.length, 13)) return;
      fillWith("#000");
      c.fillText(text, lx, ly + textAscent);
    };
    const stroke = (color, path) => {
      const highlighted = color === HIGHLIGHT;
      c.lineWidth = highlighted ? 2 : 1;
      c.lineCap = highlighted ? "round" : "butt";
      c.strokeStyle = highlighted ? "#000" : cssColor(color);
      c.stroke(path);
    };
    // One-pixel lines are drawn through pixel centres, as the window's are.
    const lineTo = (path, k, x1, y1, x2, y2) => {
      const odd = state.roadColors[k] === HIGHLIGHT ? 0 : 0.5;
      path.moveTo(x1 + odd, y1 + odd);
      path.lineTo(x2 + odd, y2 + odd);
    };
    if (roadCount <= BATCH_ROADS) {
      for (let k = 0; k < roadCount; ++k) {
        const a = roads[3 * k];
        const b = roads[3 * k + 1];
        const x1 = sx(a), y1 = sy(a), x2 = sx(b), y2 = sy(b);
        const path = new Path2D();
        lineTo(path, k, x1, y1, x2, y2);
        stroke(state.roadColors[k], path);
        labelOf(k, x1, y1, x2, y2);
      }
    } else {
      const paths = new Map();
      const labels = [];
      for (let k = 0; k < roadCount; ++k) {
        const a = roads[3 * k];
        const b = roads[3 * k + 1];
        const x1 = sx(a), y1 = sy(a), x2 = sx(b), y2 = sy(b);
        if (!visible(x1, y1, 0) && !visible(x2, y2, 0) && !crosses(x1, y1, x2, y2)) continue;
        const color = state.roadColors[k];
        if (!paths.has(color)) paths.set(color, new Path2D());
        lineTo(paths.get(color), k, x1, y1, x2, y2);
        labels.push(k, x1, y1, x2, y2);
      }
      // Highlighted roads last, so the tree stands out above the rest.
      for (const [color, path] of paths) if (color !== HIGHLIGHT) stroke(color, path);
      if (paths.has(HIGHLIGHT)) stroke(HIGHLIGHT, paths.get(HIGHLIGHT));
      for (let i = 0; i < labels.length; i += 5)
        labelOf(labels[i], labels[i + 1], labels[i + 2], labels[i + 3], labels[i + 4]);
    }
    c.restore();
  }

  // Whether a segment with both ends outside the area may still pass over it (a cheap bounding-box test).
  function crosses(x1, y1, x2, y2) {
    return !(Math.max(x1, x2) < 0 || Math.min(x1, x2) > width || Math.max(y1, y2) < 0 || Math.min(y1, y2) > height);
  }

  // ---- The result list and the status ----
  const head = $("list-head");
  const body = $("list-body");
  const space = $("list-space");
  let shownColumns = null;

  function cellElement(text, column, index) {
    const cell = document.createElement("div");
    cell.className = "cell" + (column.right && index > 0 ? " right" : "");
    // The list's font is larger than the window's; the columns grow with it.
    cell.style.width = Math.round(column.width * LIST_SCALE) + "px";
    cell.textContent = text;
    return cell;
  }

  function renderHead() {
    if (shownColumns === state.columns && head.childElementCount === state.columns.length) return;
    shownColumns = state.columns;
    head.replaceChildren();
    head.className = "head";
    state.columns.forEach((column, index) => head.appendChild(cellElement(column.title, column, index)));
  }

  function renderRows() {
    const total = state.rows.length;
    space.style.height = total * ROW_HEIGHT + "px";
    const first = Math.max(0, Math.floor(body.scrollTop / ROW_HEIGHT) - 5);
    const last = Math.min(total, first + Math.ceil(body.clientHeight / ROW_HEIGHT) + 10);
    const fragment = document.createDocumentFragment();
    const columns = state.columns.length > 0 ? state.columns : [{ title: "", right: false, width: 200 }];
    for (let r = first; r < last; ++r) {
      const row = document.createElement("div");
      row.className = "row" + (changedRows.has(r) ? " changed" : "");
      row.style.top = r * ROW_HEIGHT + "px";
      row.dataset.row = String(r);
      state.rows[r].forEach((text, c) => {
        if (c < columns.length) row.appendChild(cellElement(text, columns[c], c));
      });
      fragment.appendChild(row);
    }
    space.replaceChildren(fragment);
  }

  // Brings the last row the step changed into view, so each step's new row shows without scrolling.
  function revealChanged() {
    if (changedRows.size === 0) return;
    const row = Math.max(...changedRows);
    const top = row * ROW_HEIGHT;
    if (top < body.scrollTop || top + ROW_HEIGHT > body.scrollTop + body.clientHeight)
      body.scrollTop = Math.max(0, top - body.clientHeight + 3 * ROW_HEIGHT);
  }

  body.addEventListener("scroll", () => {
    head.scrollLeft = body.scrollLeft;
    renderRows();
  });

  // ---- Controls ----
  const slider = $("slider");
  const position = $("position");
  const play = $("play");
  const speed = $("speed");
  let timer = null;

  function render() {
    $("status").textContent = state.status;
    renderHead();
    revealChanged();
    renderRows();
    drawMap();
    slider.value = String(current);
    position.textContent = "Step " + current + " of " + stepCount;
    $("first").disabled = $("back").disabled = current <= 1;
    $("next").disabled = $("last").disabled = current >= stepCount;
    document.body.dataset.step = String(current);
  }

  function stop() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    play.textContent = "Play";
  }
  function start() {
    if (current >= stepCount) goTo(1);
    play.textContent = "Pause";
    timer = setInterval(() => {
      if (current >= stepCount) return stop();
      goTo(current + 1);
      if (current >= stepCount) stop();
    }, 1000 / Number(speed.value));
  }

  $("first").addEventListener("click", () => { stop(); goTo(1); });
  $("back").addEventListener("click", () => { stop(); goTo(current - 1); });
  $("next").addEventListener("click", () => { stop(); goTo(current + 1); });
  $("last").addEventListener("click", () => { stop(); goTo(stepCount); });
  slider.addEventListener("input", () => { stop(); goTo(Number(slider.value)); });
  play.addEventListener("click", () => (timer === null ? start() : stop()));
  speed.addEventListener("change", () => { if (timer !== null) { stop(); start(); } });
  allNames.addEventListener("change", drawMap);
  $("fit").addEventListener("click", () => { view.zoom = 1; view.panX = 0; view.panY = 0; drawMap(); });

  function zoomAt(factor, x, y) {
    const zoom = Math.min(Math.max(view.zoom * factor, 1), 512);
    factor = zoom / view.zoom;
    view.panX = x - (x - view.panX) * factor;
    view.panY = y - (y - view.panY) * factor;
    view.zoom = zoom;
    if (zoom === 1) { view.panX = 0; view.panY = 0; }
    drawMap();
  }

  document.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLSelectElement || event.altKey || event.ctrlKey || event.metaKey) return;
    const keys = {
      ArrowLeft: () => { stop(); goTo(current - 1); },
      ArrowRight: () => { stop(); goTo(current + 1); },
      Home: () => { stop(); goTo(1); },
      End: () => { stop(); goTo(stepCount); },
      " ": () => (timer === null ? start() : stop()),
      "+": () => zoomAt(1.5, width / 2, height / 2),
      "-": () => zoomAt(1 / 1.5, width / 2, height / 2),
    };
    const action = keys[event.key];
    if (!action) return;
    // The slider and buttons would act on these keys as well; the lesson acts once.
    event.preventDefault();
    action();
  });

  canvas.addEventListener("wheel", (event) => {
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    zoomAt(event.deltaY < 0 ? 1.25 : 0.8, event.clientX - box.left, event.clientY - box.top);
  }, { passive: false });
  let drag = null;
  canvas.addEventListener("pointerdown", (event) => {
    drag = { x: event.clientX, y: event.clientY, panX: view.panX, panY: view.panY };
    canvas.setPointerCapture(event.pointerId);
    canvas.classList.add("dragging");
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!drag) return;
    view.panX = drag.panX + event.clientX - drag.x;
    view.panY = drag.panY + event.clientY - drag.y;
    drawMap();
  });
  const endDrag = () => { drag = null; canvas.classList.remove("dragging"); };
  canvas.addEventListener("pointerup", endDrag);
  canvas.addEventListener("pointercancel", endDrag);
  canvas.addEventListener("dblclick", () => { view.zoom = 1; view.panX = 0; view.panY = 0; drawMap(); });

  // ---- Start ----
  $("title").textContent = lesson.title;
  $("commands").textContent = lesson.commands.length ? "Commands: " + lesson.commands.join(" + ") : "";
  for (const change of lesson.prologue) apply(change);
  slider.min = stepCount > 0 ? "1" : "0";
  slider.max = String(stepCount);
  if (stepCount > 0) goTo(1);
  else render();

  // For scripts that drive the page, such as its tests: the step shown and a way to reach another.
  window.velmarLesson = {
    stepCount: () => stepCount,
    step: () => current,
    goTo: (step) => { stop(); goTo(step); },
    playing: () => timer !== null,
    status: () => state.status,
    rows: () => state.rows.map((row) => row.slice()),
    levels: () => Array.from(state.levels),
    roadColors: () => Array.from(state.roadColors),
    redraw: () => drawMap(),
  };
})();
