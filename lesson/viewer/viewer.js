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
  const TEXT_HEIGHT = 13;
  // The window's marks of the shown step: orange for the step's city and road, blue for the queue.
  const STEP_COLOR = "rgb(255,140,0)";
  const QUEUED_COLOR = "rgb(0,0,255)";
  // Above this many roads the lines are stroked in batches by colour: the picture is the same but for the
  // order of crossing lines, and a big network stays quick to redraw.
  const BATCH_ROADS = 4000;
  // "Every name" starts ticked only where every name fits without overlapping another.
  const MOST_NAMED_CITIES = 200;
  // The printed handout shows so many steps at most, and so many changed rows of each.
  const HANDOUT_STEPS = 1000;
  const HANDOUT_ROWS = 12;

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
  const quiz = lesson.quiz === true;

  // ---- The commands and which steps are whose ----
  const parts = [];
  {
    let first = 1;
    for (const part of lesson.parts || []) {
      parts.push({ command: part.command, name: part.name, label: part.label, first: first, count: part.steps });
      first += part.steps;
    }
    if (parts.length === 0) parts.push({ command: "", name: lesson.title, label: "", first: 1, count: stepCount });
  }
  function partOf(step) {
    for (let p = parts.length - 1; p >= 0; --p) if (step >= parts[p].first) return parts[p];
    return parts[0];
  }

  // ---- The window's state, as the changes leave it ----
  const state = {
    levels: new Int32Array(cityCount).fill(-1),
    cityColors: new Uint32Array(cityCount).fill(GREEN),
    roadColors: new Uint32Array(roadCount).fill(GREEN),
    columns: [], // {title, right, width}
    rows: [], // arrays of cells
    status: "",
    // What the step is about: the city it took and the road it came by (-1: none), and the queued cities.
    focusCity: -1,
    focusRoad: -1,
    queued: new Uint8Array(cityCount),
    queuedCount: 0,
  };
  // The city that queued each city (breadth-first), for telling ties apart in the quiz.
  const queuedBy = new Int32Array(cityCount).fill(-1);
  let changedRows = new Set();

  function setQueued(city, on) {
    if (city < 0 || city >= cityCount || (state.queued[city] === 1) === on) return;
    state.queued[city] = on ? 1 : 0;
    state.queuedCount += on ? 1 : -1;
  }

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
        sceneChanges.all = true;
        const undo = [12, state.levels.slice(), state.cityColors.slice(), state.roadColors.slice(),
          state.focusCity, state.focusRoad, state.queued.slice(), state.queuedCount];
        state.levels.fill(-1);
        state.cityColors.fill(GREEN);
        state.roadColors.fill(GREEN);
        state.focusCity = state.focusRoad = -1;
        state.queued.fill(0);
        state.queuedCount = 0;
        return undo;
      }
      case 5: {
        const old = state.roadColors[change[1]];
        state.roadColors[change[1]] = change[2];
        sceneChanged("road", change[1]);
        return [5, change[1], old];
      }
      case 6: {
        const old = state.levels[change[1]];
        state.levels[change[1]] = change[2];
        sceneChanged("city", change[1]);
        return [6, change[1], old];
      }
      case 7: {
        const old = state.cityColors[change[1]];
        state.cityColors[change[1]] = change[2];
        sceneChanged("city", change[1]);
        return [7, change[1], old];
      }
      case 8: {
        const old = state.status;
        state.status = change[1];
        return [8, old];
      }
      case 13: {
        const city = change[1] >= 0 && change[1] < cityCount ? change[1] : -1;
        const road = change[2] >= 0 && change[2] < roadCount ? change[2] : -1;
        const undo = [15, state.focusCity, state.focusRoad, city, city >= 0 && state.queued[city] === 1];
        state.focusCity = city;
        state.focusRoad = road;
        setQueued(city, false);
        return undo;
      }
      case 14: {
        const city = change[1];
        if (city < 0 || city >= cityCount) return null;
        const undo = [16, city, state.queued[city] === 1];
        setQueued(city, true);
        queuedBy[city] = state.focusCity;
        return undo;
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
        sceneChanges.all = true;
        state.levels = change[1];
        state.cityColors = change[2];
        state.roadColors = change[3];
        state.focusCity = change[4];
        state.focusRoad = change[5];
        state.queued = change[6];
        state.queuedCount = change[7];
        return null;
      case 15:
        state.focusCity = change[1];
        state.focusRoad = change[2];
        if (change[4]) setQueued(change[3], true);
        return null;
      case 16:
        if (!change[2]) setQueued(change[1], false);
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
    // A mark taken back would leave traces of itself in the picture: a kept one is shown instead.
    sceneChanges.back = true;
    current -= 1;
    const log = undoLogs[current];
    for (let i = log.length - 1; i >= 0; --i) apply(log[i]);
    undoLogs[current] = undefined;
  }

  // The lowest step a page shows: a quiz starts before the first step, to ask for it.
  const lowestStep = () => (quiz || stepCount === 0 ? 0 : 1);

  function reach(step) {
    step = Math.max(Math.min(step, stepCount), lowestStep());
    if (step === current) return false;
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
    if (wentBack && current === 0) changedRows = new Set();
    return true;
  }

  function goTo(step) {
    if (quiz) step = Math.min(step, quizState.shown);
    if (reach(step)) render();
  }

  // ---- The map: the window's projection and drawing ----
  const canvas = $("map");
  const context = canvas.getContext("2d");
  const frame = lesson.map;

  function truncateOrZero(value) {
    if (!Number.isFinite(value)) return 0;
    return Math.max(-2147483648, Math.min(2147483647, Math.trunc(value)));
  }
  // Where every city stands in an area of the given size at Fit, as the window projects it.
  function projection(width, height) {
    const x = new Float64Array(cityCount);
    const y = new Float64Array(cityCount);
    const projectLongitude = (longitude, minimum, maximum) => {
      const d = maximum - minimum;
      const m = d * MAP_MARGIN;
      return truncateOrZero(((longitude - minimum) + m) * width / ((m + m) + d));
    };
    const projectLatitude = (latitude, minimum, maximum) => {
      const d = maximum - minimum;
      const m = d * MAP_MARGIN;
      return truncateOrZero(height * ((m + maximum) - latitude) / ((m + m) + d));
    };
    if (frame.placed) {
      for (let i = 0; i < cityCount; ++i) {
        x[i] = projectLongitude(lesson.longitudes[i], frame.minLongitude, frame.maxLongitude);
        y[i] = projectLatitude(lesson.latitudes[i], frame.minLatitude, frame.maxLatitude);
      }
      return { width, height, x, y };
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
      x[i] = projectLongitude(east, -halfWidth, halfWidth);
      y[i] = projectLatitude(north, -halfHeight, halfHeight);
    }
    return { width, height, x, y };
  }

  // The map on screen: as large as the frame, smaller where the window is narrower, and its projection.
  let screen = projection(frame.width, frame.height);
  const view = { zoom: 1, panX: 0, panY: 0 };
  const allNames = $("all-names");
  const showStep = $("show-step");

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
    free(x, y, w, h) {
      const size = 32;
      for (let cx = Math.floor(x / size); cx <= Math.floor((x + w) / size); ++cx) {
        for (let cy = Math.floor(y / size); cy <= Math.floor((y + h) / size); ++cy) {
          const boxes = this.cells.get(cx * 65536 + cy);
          if (!boxes) continue;
          for (const b of boxes) {
            if (x < b[0] + b[2] && b[0] < x + w && y < b[1] + b[3] && b[1] < y + h) return false;
          }
        }
      }
      return true;
    }
    reserve(x, y, w, h) {
      const size = 32;
      for (let cx = Math.floor(x / size); cx <= Math.floor((x + w) / size); ++cx) {
        for (let cy = Math.floor(y / size); cy <= Math.floor((y + h) / size); ++cy) {
          const key = cx * 65536 + cy;
          if (!this.cells.has(key)) this.cells.set(key, []);
          this.cells.get(key).push([x, y, w, h]);
        }
      }
    }
    take(x, y, w, h) {
      if (this.every) return true;
      if (!this.free(x, y, w, h)) return false;
      this.reserve(x, y, w, h);
      return true;
    }
  }

  let textAscent = 9;
  const nameWidths = new Float64Array(cityCount).fill(-1);
  function nameWidth(c, i) {
    if (nameWidths[i] < 0) nameWidths[i] = c.measureText(lesson.names[i]).width;
    return Math.round(nameWidths[i]);
  }

  // The road's other end from the city (-1 for none).
  function otherEnd(road, city) {
    if (road < 0) return -1;
    const a = lesson.roads[3 * road];
    const b = lesson.roads[3 * road + 1];
    return a === city ? b : a;
  }

  const LEGEND_TEXTS = ["This step's city", "The road it came by", "Queued, not yet visited"];
  function legendBox(c, height, rows) {
    let textWidth = 0;
    for (let r = 0; r < rows; ++r) textWidth = Math.max(textWidth, Math.ceil(c.measureText(LEGEND_TEXTS[r]).width));
    const w = 4 + 14 + 4 + textWidth + 4;
    const h = 4 + rows * TEXT_HEIGHT + 4;
    return { left: 6, top: height - 6 - h, width: w, height: h };
  }

  // Draws the map as the state is now into a 2D context of an area width x height, at the zoom and pan
  // given, the way the window paints it.
  function paint(c, place, ratio, v, every, marked) {
    const width = place.width;
    const height = place.height;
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

    const sx = (i) => Math.round(place.x[i] * v.zoom + v.panX);
    const sy = (i) => Math.round(place.y[i] * v.zoom + v.panY);
    const visible = (x, y, margin) => x > -margin && y > -margin && x < width + margin && y < height + margin;
    const space = new LabelSpace(every);
    const focus = marked ? state.focusCity : -1;
    const focusEnd = focus >= 0 ? otherEnd(state.focusRoad, focus) : -1;
    const queueShown = marked && state.queuedCount > 0;
    const legendRows = queueShown ? 3 : 2;
    const legend = marked ? legendBox(c, height, legendRows) : null;

    // Each style is set only when it changes: setting one is dear when a big network draws every city.
    let fill = null;
    const fillWith = (style) => {
      if (style !== fill) c.fillStyle = fill = style;
    };
    const squareColor = (i) => (queueShown && state.queued[i] ? QUEUED_COLOR : cssColor(state.cityColors[i]));
    const labelsOf = (i, x, y) => {
      const w = nameWidth(c, i);
      const left = x - Math.trunc(w / 2);
      if (space.take(left, y - 18, w, 13)) {
        fillWith("#000");
        c.fillText(lesson.names[i], left, y - 18 + textAscent);
      }
      const level = state.levels[i];
      if (level >= 0) {
        const text = String(level);
        if (space.take(x + 3, y - 5, 7 * text.length, 13)) {
          fillWith("rgb(255,0,0)");
          c.fillText(text, x + 3, y - 5 + textAscent);
        }
      }
    };
    // Shown step first: the legend and the step's city cover what is under them, and the step's cities
    // are named before any other.
    const first = [];
    if (marked && !every) {
      space.reserve(legend.left, legend.top, legend.width, legend.height);
      if (focus >= 0) space.reserve(sx(focus) - 3, sy(focus) - 3, 6, 6);
      for (const i of [focus, focusEnd]) if (i >= 0 && first.indexOf(i) < 0) first.push(i);
    }
    for (const i of first) {
      const x = sx(i);
      const y = sy(i);
      if (visible(x, y, 200)) labelsOf(i, x, y);
    }
    for (let i = 0; i < cityCount; ++i) {
      const x = sx(i);
      const y = sy(i);
      if (!visible(x, y, 200)) continue;
      fillWith(squareColor(i));
      c.fillRect(x - 2, y - 2, 4, 4);
      if (first.length === 0 || first.indexOf(i) < 0) labelsOf(i, x, y);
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
        if (!visible(x1, y1, 0) && !visible(x2, y2, 0) && !crosses(x1, y1, x2, y2, width, height)) continue;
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

    if (marked) paintMarks(c, place, v, false);
    c.restore();
  }

  // Over everything else, so the step shows whatever lies there: the queued cities (when the picture under
  // them does not show them yet), the road (its far end's square, its length and its ends' names again over
  // it), the city's square two pixels wider each way, the legend.
  function paintMarks(c, place, v, queue) {
    const sx = (i) => Math.round(place.x[i] * v.zoom + v.panX);
    const sy = (i) => Math.round(place.y[i] * v.zoom + v.panY);
    const roads = lesson.roads;
    const focus = state.focusCity;
    const focusEnd = focus >= 0 ? otherEnd(state.focusRoad, focus) : -1;
    const queueShown = state.queuedCount > 0;
    const legendRows = queueShown ? 3 : 2;
    const legend = legendBox(c, place.height, legendRows);
    const squareColor = (i) => (queueShown && state.queued[i] ? QUEUED_COLOR : cssColor(state.cityColors[i]));
    c.font = FONT;
    if (queue && queueShown) {
      c.fillStyle = QUEUED_COLOR;
      for (let i = 0; i < cityCount; ++i) if (state.queued[i]) c.fillRect(sx(i) - 2, sy(i) - 2, 4, 4);
    }
    if (focus >= 0) {
      const x = sx(focus);
      const y = sy(focus);
      if (focusEnd >= 0) {
        const fx = sx(focusEnd);
        const fy = sy(focusEnd);
        c.lineWidth = 3;
        c.lineCap = "round";
        c.strokeStyle = STEP_COLOR;
        c.beginPath();
        c.moveTo(fx, fy);
        c.lineTo(x, y);
        c.stroke();
        c.fillStyle = squareColor(focusEnd);
        c.fillRect(fx - 2, fy - 2, 4, 4);
        c.fillStyle = "#000";
        c.fillText(String(roads[3 * state.focusRoad + 2]), Math.trunc((fx + x) / 2) - 8,
          Math.trunc((fy + y) / 2) - 4 + textAscent);
        for (const i of [focusEnd, focus]) {
          const w = nameWidth(c, i);
          c.fillText(lesson.names[i], sx(i) - Math.trunc(w / 2), sy(i) - 18 + textAscent);
        }
      }
      c.fillStyle = STEP_COLOR;
      c.fillRect(x - 3, y - 3, 6, 6);
    }
    c.fillStyle = "#000";
    c.fillRect(legend.left, legend.top, legend.width, legend.height);
    c.fillStyle = "#fff";
    c.fillRect(legend.left + 1, legend.top + 1, legend.width - 2, legend.height - 2);
    const swatch = legend.left + 4;
    for (let r = 0; r < legendRows; ++r) {
      const top = legend.top + 4 + r * TEXT_HEIGHT;
      const middle = top + Math.trunc(TEXT_HEIGHT / 2);
      const centre = swatch + 7;
      c.fillStyle = r === 2 ? QUEUED_COLOR : STEP_COLOR;
      if (r === 0) c.fillRect(centre - 3, middle - 3, 6, 6);
      else if (r === 1) c.fillRect(swatch, middle - 1, 14, 3);
      else c.fillRect(centre - 2, middle - 2, 4, 4);
      c.fillStyle = "#000";
      c.fillText(LEGEND_TEXTS[r], swatch + 14 + 4, top + textAscent);
    }
  }

  // A big network's map is drawn once into a picture of its own and then only where a step changed it:
  // the roads and cities it marked go over the picture, and the step's marks over a copy of it. The pictures
  // of the last few steps are kept for going back; further back, a view that moved or a reset draws it whole
  // again.
  const scene = document.createElement("canvas");
  const sceneContext = scene.getContext("2d");
  let sceneKey = "";
  let sceneStep = -1;
  const sceneChanges = { roads: [], cities: [], all: true, back: false };
  const KEPT_SCENES = 16;
  const keptScenes = []; // {step, key, canvas}, the latest last
  const MOST_SCENE_CHANGES = 5000;
  function sceneChanged(kind, index) {
    if (sceneChanges.all || roadCount <= BATCH_ROADS) return;
    const list = kind === "road" ? sceneChanges.roads : sceneChanges.cities;
    list.push(index);
    if (sceneChanges.roads.length + sceneChanges.cities.length > MOST_SCENE_CHANGES) sceneChanges.all = true;
  }

  function paintSceneChanges(c, place, ratio, v, every) {
    const sx = (i) => Math.round(place.x[i] * v.zoom + v.panX);
    const sy = (i) => Math.round(place.y[i] * v.zoom + v.panY);
    const roads = lesson.roads;
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.save();
    c.beginPath();
    c.rect(1, 1, place.width - 2, place.height - 2);
    c.clip();
    c.font = FONT;
    for (const k of sceneChanges.roads) {
      const color = state.roadColors[k];
      const highlighted = color === HIGHLIGHT;
      const odd = highlighted ? 0 : 0.5;
      const x1 = sx(roads[3 * k]), y1 = sy(roads[3 * k]), x2 = sx(roads[3 * k + 1]), y2 = sy(roads[3 * k + 1]);
      c.lineWidth = highlighted ? 2 : 1;
      c.lineCap = highlighted ? "round" : "butt";
      c.strokeStyle = highlighted ? "#000" : cssColor(color);
      c.beginPath();
      c.moveTo(x1 + odd, y1 + odd);
      c.lineTo(x2 + odd, y2 + odd);
      c.stroke();
      if (every) {
        c.fillStyle = "#000";
        c.fillText(String(roads[3 * k + 2]), Math.trunc((x1 + x2) / 2) - 8, Math.trunc((y1 + y2) / 2) - 4 + textAscent);
      }
    }
    for (const i of sceneChanges.cities) {
      const x = sx(i);
      const y = sy(i);
      c.fillStyle = cssColor(state.cityColors[i]);
      c.fillRect(x - 2, y - 2, 4, 4);
      if (every && state.levels[i] >= 0) {
        c.fillStyle = "rgb(255,0,0)";
        c.fillText(String(state.levels[i]), x + 3, y - 5 + textAscent);
      }
    }
    c.restore();
  }

  // Whether a segment with both ends outside the area may still pass over it (a cheap bounding-box test).
  function crosses(x1, y1, x2, y2, width, height) {
    return !(Math.max(x1, x2) < 0 || Math.min(x1, x2) > width || Math.max(y1, y2) < 0 || Math.min(y1, y2) > height);
  }

  // The canvas as wide as the room beside (or below) the list allows, never wider than the frame, and
  // sharp at the screen's pixel ratio.
  function sizeCanvas() {
    const room = Math.floor($("map-side").clientWidth);
    const width = Math.max(100, Math.min(frame.width, room > 0 ? room : frame.width));
    const height = Math.max(80, Math.round(width * frame.height / frame.width));
    if (width !== screen.width || height !== screen.height) {
      screen = projection(width, height);
      view.zoom = 1;
      view.panX = view.panY = 0;
    }
    const ratio = window.devicePixelRatio || 1;
    if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
    }
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    return ratio;
  }

  function drawMap() {
    const ratio = sizeCanvas();
    if (roadCount <= BATCH_ROADS) {
      paint(context, screen, ratio, view, allNames.checked, showStep.checked);
      return;
    }
    const key = [canvas.width, canvas.height, ratio, view.zoom, view.panX, view.panY, allNames.checked].join();
    const kept = sceneChanges.back ? keptScenes.find((k) => k.step === current && k.key === key) : undefined;
    if (kept && !sceneChanges.all) {
      sceneContext.setTransform(1, 0, 0, 1, 0, 0);
      sceneContext.drawImage(kept.canvas, 0, 0);
    } else if (key !== sceneKey || sceneChanges.all || sceneChanges.back) {
      scene.width = canvas.width;
      scene.height = canvas.height;
      paint(sceneContext, screen, ratio, view, allNames.checked, false);
      sceneKey = key;
    } else if (sceneChanges.roads.length + sceneChanges.cities.length > 0) {
      // The picture before the step is kept first.
      const copy = keptScenes.length >= KEPT_SCENES ? keptScenes.shift() : { canvas: document.createElement("canvas") };
      copy.step = sceneStep;
      copy.key = key;
      copy.canvas.width = scene.width;
      copy.canvas.height = scene.height;
      copy.canvas.getContext("2d").drawImage(scene, 0, 0);
      keptScenes.push(copy);
      paintSceneChanges(sceneContext, screen, ratio, view, allNames.checked);
    }
    sceneStep = current;
    sceneChanges.roads = [];
    sceneChanges.cities = [];
    sceneChanges.all = false;
    sceneChanges.back = false;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(scene, 0, 0);
    if (showStep.checked) {
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      context.save();
      context.beginPath();
      context.rect(1, 1, screen.width - 2, screen.height - 2);
      context.clip();
      paintMarks(context, screen, view, true);
      context.restore();
    }
  }

  // Whether some name at Fit would overlap another: then "Every name" starts unticked.
  function namesOverlap() {
    if (cityCount > MOST_NAMED_CITIES) return true;
    const space = new LabelSpace(false);
    context.font = FONT;
    for (let i = 0; i < cityCount; ++i) {
      const w = nameWidth(context, i);
      if (!space.take(screen.x[i] - Math.trunc(w / 2), screen.y[i] - 18, w, 13)) return true;
    }
    return false;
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
    // A name cut at the column's edge is shown whole when the pointer rests on it.
    if (text.length > 0) cell.title = text;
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

  // Brings the rows the step changed into view: all of them when they fit, else the first. The list must
  // have its new height first, or the scroll would stop at the old end.
  function revealChanged() {
    space.style.height = state.rows.length * ROW_HEIGHT + "px";
    if (changedRows.size === 0) return;
    let low = Infinity;
    let high = -Infinity;
    for (const r of changedRows) {
      if (r < low) low = r;
      if (r > high) high = r;
    }
    const view = body.clientHeight;
    const top = low * ROW_HEIGHT;
    const bottom = (high + 1) * ROW_HEIGHT;
    if (bottom - top > view) {
      body.scrollTop = top;
    } else if (top < body.scrollTop) {
      body.scrollTop = Math.max(0, top - ROW_HEIGHT);
    } else if (bottom > body.scrollTop + view) {
      body.scrollTop = Math.min(top, bottom - view + 2 * ROW_HEIGHT);
    }
  }

  body.addEventListener("scroll", () => {
    head.scrollLeft = body.scrollLeft;
    renderRows();
  });

  // ---- What each step means, in plain words ----
  function lengthText(road) {
    const row = changedRows.size > 0 ? state.rows[Math.max(...changedRows)] : null;
    if (row && row.length >= 3 && row[row.length - 1]) return row[row.length - 1];
    return road >= 0 ? lesson.roads[3 * road + 2] + " " + (lesson.unit || "miles") : "";
  }
  function roadName(road) {
    return lesson.names[lesson.roads[3 * road]] + "\u2013" + lesson.names[lesson.roads[3 * road + 1]];
  }

  // The line under the status: what the shown step did and by which rule.
  function explanation(step) {
    if (step < 1) return "";
    const part = partOf(step);
    const city = state.focusCity;
    const road = state.focusRoad;
    const name = (i) => lesson.names[i];
    const start = lesson.start || "the start city";
    const took = city >= 0 && stepTakes(step);
    switch (part.command) {
      case "kruskal":
        if (took && road >= 0)
          return "Kruskal adds the shortest road left that joins two separate trees: " + roadName(road) + ", " +
            lengthText(road) + ".";
        break;
      case "prim":
        if (took && road >= 0)
          return "Prim adds the cheapest road that joins a new city to the tree: " + name(city) + "\u2013" +
            name(otherEnd(road, city)) + ", " + lengthText(road) + ".";
        break;
      case "bfs":
        if (took && road < 0) return "Breadth-first starts at " + name(city) + ", the first city in the queue (level 0).";
        if (took)
          return "Breadth-first takes the city that has waited longest in the queue: " + name(city) + ", reached from " +
            name(otherEnd(road, city)) + " (level " + state.levels[city] + "); its unvisited neighbours join the queue.";
        break;
      case "dfs-pre":
        if (took && road < 0) return "Depth-first starts at " + name(city) + " (level 0).";
        if (took)
          return "Depth-first goes on from the latest city that still has an unvisited neighbour: " + name(city) +
            ", from " + name(otherEnd(road, city)) + " (level " + state.levels[city] + ").";
        break;
      case "dfs-post":
        if (took && road < 0) return "Depth-first postorder lists the start, " + name(city) + ", last: every road from it has been followed.";
        if (took)
          return "Depth-first postorder lists a city once every road from it leads to a visited city: " + name(city) +
            ", reached from " + name(otherEnd(road, city)) + ".";
        break;
      case "list-all":
        return "Every road of the network, from the shortest to the longest.";
      case "list-from":
        return "The roads of " + start + ", from the shortest to the longest.";
      case "dijkstra":
        return "Dijkstra's shortest paths from " + start + ": a city's distance is final once it is the nearest of the cities not yet final.";
      case "astar":
        return "A* from " + start + ": each step settles the city whose distance so far plus its straight-line estimate of the rest is smallest, so the search leans toward the destination.";
      case "bidijkstra":
        return "Bidirectional Dijkstra: one search from " + start + " and one from the destination, each settling its nearest city, until they meet in the middle.";
      case "bellman-ford":
        return "Bellman\u2013Ford from " + start + ": each pass tries every road in its written direction and lowers the distances it can; a pass that lowers nothing ends it.";
      case "topo":
        return "A topological order: every city comes after each city whose road is written toward it.";
      case "articulation":
        return "The articulation points: the cities whose removal would split " + start + "'s part of the network.";
      case "bridges":
        return "A bridge is a road whose closing would split " + start + "'s part of the network: the city below it in " +
          "the depth-first tree reaches nothing above it (its low value is above its parent's number).";
      case "scc":
        return "A strongly connected component: cities that reach one another along the roads' written directions.";
      case "parts":
        return "A connected part: every city a breadth-first walk reaches from the first city not yet labelled.";
      case "boruvka":
        return "Bor\u016Fvka: in each round every tree takes the shortest road that leaves it.";
      case "city-list":
        return "Every city with its coordinates, saved to the city list.";
    }
    return "";
  }

  // ---- The quiz: before each step that takes a city or a road, the student says which ----
  const ASKED = { kruskal: "road", prim: "road", bfs: "city", "dfs-pre": "city", "dfs-post": "city" };
  // Whether the step takes a city of its own (a change 13 naming one).
  function stepTakes(step) {
    const changes = lesson.steps[step - 1];
    if (!changes) return false;
    for (const change of changes) if (change[0] === 13 && change[1] >= 0) return true;
    return false;
  }
  function stepFocus(step) {
    let focus = null;
    for (const change of lesson.steps[step - 1]) if (change[0] === 13 && change[1] >= 0) focus = { city: change[1], road: change[2] };
    return focus;
  }
  function questionOf(step) {
    if (step < 1 || step > stepCount) return null;
    const kind = ASKED[partOf(step).command];
    if (!kind) return null;
    const focus = stepFocus(step);
    if (!focus || (kind === "road" && focus.road < 0)) return null;
    return { step, kind, command: partOf(step).command, city: focus.city, road: focus.road };
  }
  const quizState = {
    shown: 0, // the last step shown: the quiz goes no further until it is answered
    asking: null, // the question shown, for the step after the current one
    asked: 0,
    right: 0,
  };

  function cityIndex(text) {
    for (let i = 0; i < cityCount; ++i) if (lesson.names[i] === text) return i;
    return -1;
  }

  // Every answer right by the command's rules at the state shown (the step before the question's), and why
  // the program took its own.
  function rightAnswers(q) {
    const roads = lesson.roads;
    const own = q.kind === "road" ? q.road : q.city;
    const result = { answers: new Set([own]), reason: "" };
    if (q.command === "kruskal") {
      // The trees so far, from the roads already taken.
      const parent = new Int32Array(cityCount);
      for (let i = 0; i < cityCount; ++i) parent[i] = i;
      const find = (i) => {
        while (parent[i] !== i) i = parent[i] = parent[parent[i]];
        return i;
      };
      for (let k = 0; k < roadCount; ++k) if (state.roadColors[k] === HIGHLIGHT) parent[find(roads[3 * k])] = find(roads[3 * k + 1]);
      const length = roads[3 * q.road + 2];
      for (let k = 0; k < roadCount; ++k) {
        if (roads[3 * k + 2] === length && state.roadColors[k] !== HIGHLIGHT && find(roads[3 * k]) !== find(roads[3 * k + 1]))
          result.answers.add(k);
      }
      result.reason = "they are equally short and each joins two separate trees; the program takes the one its heap of roads gives first";
    } else if (q.command === "prim") {
      const inTree = new Uint8Array(cityCount);
      let any = false;
      for (let k = 0; k < roadCount; ++k) {
        if (state.roadColors[k] === HIGHLIGHT) {
          inTree[roads[3 * k]] = inTree[roads[3 * k + 1]] = 1;
          any = true;
        }
      }
      if (!any) {
        const start = cityIndex(lesson.start);
        if (start >= 0) inTree[start] = 1;
        else inTree[otherEnd(q.road, q.city)] = 1;
      }
      const length = roads[3 * q.road + 2];
      for (let k = 0; k < roadCount; ++k) {
        if (roads[3 * k + 2] === length && inTree[roads[3 * k]] !== inTree[roads[3 * k + 1]]) result.answers.add(k);
      }
      result.reason = "they are equally short and each joins a new city to the tree; the program takes the city its queue gives first";
    } else if (q.command === "bfs" && q.road >= 0) {
      // Cities queued together from the same city wait side by side: their order is the road list's.
      const from = queuedBy[q.city];
      for (let i = 0; i < cityCount; ++i) if (state.queued[i] && from >= 0 && queuedBy[i] === from && i !== q.city) result.answers.add(i);
      result.reason = "they joined the queue together, from the same city; the program queued them in the order of that city's roads, shortest first";
    } else if (q.command === "dfs-pre" && q.road >= 0) {
      // Unvisited neighbours of the city the walk goes on from, by roads as short as the one taken.
      const from = otherEnd(q.road, q.city);
      const length = roads[3 * q.road + 2];
      for (let k = 0; k < roadCount; ++k) {
        if (roads[3 * k + 2] !== length) continue;
        const a = roads[3 * k];
        const b = roads[3 * k + 1];
        const to = a === from ? b : b === from ? a : -1;
        if (to >= 0 && to !== from && state.levels[to] < 0) result.answers.add(to);
      }
      result.reason = "their roads from the same city are equally short; the program follows that city's roads in the order of its road list";
    }
    return result;
  }

  function answerText(q, value) {
    return q.kind === "road" ? roadName(value) + ", " + lesson.roads[3 * value + 2] : lesson.names[value];
  }

  // The choices offered in the list: every road or city that could come next, by name.
  function choicesFor(q) {
    const options = [];
    if (q.kind === "road") {
      for (let k = 0; k < roadCount; ++k) if (state.roadColors[k] !== HIGHLIGHT) options.push(k);
      options.sort((a, b) => (roadName(a) < roadName(b) ? -1 : roadName(a) > roadName(b) ? 1 : a - b));
    } else {
      const taken = new Uint8Array(cityCount);
      for (const row of state.rows) {
        const city = cityIndex(q.command === "bfs" ? row[0] : row[1]);
        if (city >= 0) taken[city] = 1;
      }
      for (let i = 0; i < cityCount; ++i) if (!taken[i]) options.push(i);
      options.sort((a, b) => (lesson.names[a] < lesson.names[b] ? -1 : lesson.names[a] > lesson.names[b] ? 1 : a - b));
    }
    return options;
  }

  const QUESTIONS = {
    kruskal: "Which road does Kruskal add next?",
    prim: "Which road does Prim add next?",
    bfs: "Which city does the breadth-first walk take next?",
    "dfs-pre": "Which city does the depth-first walk visit next?",
    "dfs-post": "Which city does the depth-first postorder list next?",
  };

  function showQuestion() {
    const q = quizState.asking;
    const box = $("quiz");
    box.hidden = false;
    document.body.toggleAttribute("data-asking", q !== null);
    $("quiz-pick").hidden = q === null;
    $("quiz-question").textContent = q === null ? "" : QUESTIONS[q.command] + " Click it on the map or pick it here.";
    const select = $("quiz-choice");
    select.replaceChildren();
    if (q !== null) {
      const prompt = document.createElement("option");
      prompt.value = "";
      prompt.textContent = q.kind === "road" ? "Choose a road\u2026" : "Choose a city\u2026";
      select.appendChild(prompt);
      for (const value of choicesFor(q)) {
        const option = document.createElement("option");
        option.value = String(value);
        option.textContent = answerText(q, value);
        select.appendChild(option);
      }
    }
    $("quiz-score").textContent = quizState.asked > 0 ? quizState.right + " of " + quizState.asked + " right" : "";
  }

  // After a step is shown: the next one is asked for first when it is a question not yet answered.
  function prepareQuestion() {
    if (!quiz) return;
    quizState.asking = null;
    if (current === quizState.shown && current < stepCount) quizState.asking = questionOf(current + 1);
    showQuestion();
  }

  function answer(value) {
    const q = quizState.asking;
    if (q === null || !Number.isInteger(value) || value < 0) return;
    const right = rightAnswers(q);
    const own = q.kind === "road" ? q.road : q.city;
    const correct = right.answers.has(value);
    quizState.asked += 1;
    if (correct) quizState.right += 1;
    let text = correct ? "Right: " + answerText(q, value) + "." :
      "Not this one: you chose " + answerText(q, value) + "; the program took " + answerText(q, own) + ".";
    if (right.answers.size > 1) {
      const all = Array.from(right.answers).map((v) => answerText(q, v)).join("; ");
      text += " Any of these was right: " + all + ": " + right.reason + ", so it took " + answerText(q, own) + ".";
    }
    quizState.asking = null;
    quizState.shown = Math.max(quizState.shown, q.step);
    reach(q.step);
    render();
    const verdict = $("quiz-verdict");
    verdict.textContent = text;
    verdict.className = correct ? "right" : "wrong";
  }

  function nextInQuiz() {
    if (quizState.asking !== null) return;
    if (current === quizState.shown) {
      if (current >= stepCount) return;
      quizState.shown = current + 1;
    }
    $("quiz-verdict").textContent = "";
    goTo(current + 1);
  }

  // The city or road under a click on the map, within a few pixels.
  function pickAt(x, y, kind) {
    const sx = (i) => screen.x[i] * view.zoom + view.panX;
    const sy = (i) => screen.y[i] * view.zoom + view.panY;
    let best = -1;
    let bestDistance = kind === "road" ? 8 : 10;
    if (kind === "city") {
      for (let i = 0; i < cityCount; ++i) {
        const d = Math.hypot(sx(i) - x, sy(i) - y);
        if (d < bestDistance) { best = i; bestDistance = d; }
      }
      return best;
    }
    const roads = lesson.roads;
    for (let k = 0; k < roadCount; ++k) {
      const x1 = sx(roads[3 * k]), y1 = sy(roads[3 * k]), x2 = sx(roads[3 * k + 1]), y2 = sy(roads[3 * k + 1]);
      const dx = x2 - x1;
      const dy = y2 - y1;
      const along = dx * dx + dy * dy > 0 ? Math.max(0, Math.min(1, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy))) : 0;
      const d = Math.hypot(x1 + along * dx - x, y1 + along * dy - y);
      if (d < bestDistance) { best = k; bestDistance = d; }
    }
    return best;
  }

  // ---- Controls ----
  const slider = $("slider");
  const position = $("position");
  const play = $("play");
  const speed = $("speed");
  let timer = null;

  function render() {
    $("status").textContent = state.status;
    $("explain").textContent = explanation(current);
    renderHead();
    revealChanged();
    renderRows();
    drawMap();
    slider.value = String(current);
    position.textContent = "Step " + current + " of " + stepCount;
    const part = partOf(current);
    $("part").textContent = parts.length > 1 && current >= 1 ?
      part.label + " \u2014 step " + (current - part.first + 1) + " of " + part.count : "";
    const highest = quiz ? quizState.shown : stepCount;
    $("first").disabled = $("back").disabled = current <= lowestStep();
    $("next").disabled = current >= stepCount || (quiz && quizState.asking !== null && current === quizState.shown);
    $("last").disabled = current >= highest;
    document.body.dataset.step = String(current);
    if (quiz) {
      prepareQuestion();
      $("next").disabled = current >= stepCount || quizState.asking !== null;
    }
  }

  function stop() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    play.textContent = "Play";
  }
  function start() {
    if (quiz) return;
    if (current >= stepCount) goTo(1);
    play.textContent = "Pause";
    timer = setInterval(() => {
      if (current >= stepCount) return stop();
      goTo(current + 1);
      if (current >= stepCount) stop();
    }, 1000 / Number(speed.value));
  }

  const next = () => (quiz ? nextInQuiz() : goTo(current + 1));
  $("first").addEventListener("click", () => { stop(); goTo(lowestStep()); });
  $("back").addEventListener("click", () => { stop(); goTo(current - 1); });
  $("next").addEventListener("click", () => { stop(); next(); });
  $("last").addEventListener("click", () => { stop(); goTo(stepCount); });
  slider.addEventListener("input", () => { stop(); goTo(Number(slider.value)); });
  play.addEventListener("click", () => (timer === null ? start() : stop()));
  speed.addEventListener("change", () => { if (timer !== null) { stop(); start(); } });
  allNames.addEventListener("change", drawMap);
  showStep.addEventListener("change", drawMap);
  const fit = () => { view.zoom = 1; view.panX = 0; view.panY = 0; drawMap(); };
  $("fit").addEventListener("click", fit);
  $("print").addEventListener("click", () => window.print());
  $("quiz-answer").addEventListener("click", () => {
    const value = $("quiz-choice").value;
    if (value !== "") answer(Number(value));
  });

  // The map is never pushed out of sight: zoomed in, it covers the whole area; at Fit it stays put.
  function clampView() {
    const width = screen.width;
    const height = screen.height;
    view.panX = Math.min(0, Math.max(width - width * view.zoom, view.panX));
    view.panY = Math.min(0, Math.max(height - height * view.zoom, view.panY));
  }

  function zoomAt(factor, x, y) {
    const zoom = Math.min(Math.max(view.zoom * factor, 1), 512);
    factor = zoom / view.zoom;
    view.panX = x - (x - view.panX) * factor;
    view.panY = y - (y - view.panY) * factor;
    view.zoom = zoom;
    clampView();
    drawMap();
  }

  document.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLSelectElement || event.altKey || event.ctrlKey || event.metaKey) return;
    // Space on a focused checkbox ticks it, as everywhere else.
    if (event.key === " " && event.target instanceof HTMLInputElement && event.target.type === "checkbox") return;
    const keys = {
      ArrowLeft: () => { stop(); goTo(current - 1); },
      ArrowRight: () => { stop(); next(); },
      Home: () => { stop(); goTo(lowestStep()); },
      End: () => { stop(); goTo(stepCount); },
      " ": () => (timer === null ? start() : stop()),
      "+": () => zoomAt(1.5, screen.width / 2, screen.height / 2),
      "-": () => zoomAt(1 / 1.5, screen.width / 2, screen.height / 2),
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

  // One pointer pans (a mouse, or one finger), two pinch to zoom about their middle; a press and release
  // without moving is a click, which answers a quiz's question.
  const pointers = new Map();
  let gesture = null;
  function beginGesture() {
    const points = Array.from(pointers.values());
    const box = canvas.getBoundingClientRect();
    if (points.length === 1) {
      gesture = { kind: "pan", x: points[0].x, y: points[0].y, panX: view.panX, panY: view.panY, moved: false };
    } else if (points.length >= 2) {
      const [a, b] = points;
      gesture = { kind: "pinch", distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)), zoom: view.zoom,
        panX: view.panX, panY: view.panY, mx: (a.x + b.x) / 2 - box.left, my: (a.y + b.y) / 2 - box.top, moved: true };
    } else {
      gesture = null;
    }
  }
  canvas.addEventListener("pointerdown", (event) => {
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (e) {
      // A pointer that is already gone: the gesture goes on without capture.
    }
    canvas.classList.add("dragging");
    beginGesture();
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!pointers.has(event.pointerId) || gesture === null) return;
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (gesture.kind === "pan") {
      const dx = event.clientX - gesture.x;
      const dy = event.clientY - gesture.y;
      if (Math.abs(dx) + Math.abs(dy) > 3) gesture.moved = true;
      if (!gesture.moved) return;
      view.panX = gesture.panX + dx;
      view.panY = gesture.panY + dy;
      clampView();
      drawMap();
      return;
    }
    const [a, b] = Array.from(pointers.values());
    const zoom = Math.min(Math.max(gesture.zoom * Math.hypot(a.x - b.x, a.y - b.y) / gesture.distance, 1), 512);
    const factor = zoom / gesture.zoom;
    view.zoom = zoom;
    view.panX = gesture.mx - (gesture.mx - gesture.panX) * factor;
    view.panY = gesture.my - (gesture.my - gesture.panY) * factor;
    clampView();
    drawMap();
  });
  const endPointer = (event) => {
    const clicked = gesture !== null && gesture.kind === "pan" && !gesture.moved && event.type === "pointerup";
    pointers.delete(event.pointerId);
    if (pointers.size === 0) canvas.classList.remove("dragging");
    beginGesture();
    if (clicked && quiz && quizState.asking !== null) {
      const box = canvas.getBoundingClientRect();
      const picked = pickAt(event.clientX - box.left, event.clientY - box.top, quizState.asking.kind);
      if (picked >= 0) answer(picked);
    }
  };
  canvas.addEventListener("pointerup", endPointer);
  canvas.addEventListener("pointercancel", endPointer);
  canvas.addEventListener("dblclick", fit);
  window.addEventListener("resize", () => drawMap());

  // ---- The printed handout: every step's map, status and changed rows ----
  let handoutBuilt = -1;
  function buildHandout() {
    const handout = $("handout");
    const shown = current;
    // A quiz prints only the steps shown so far.
    const steps = Math.min(quiz ? quizState.shown : stepCount, HANDOUT_STEPS);
    if (handoutBuilt === steps) return handout.childElementCount;
    const place = projection(frame.width, frame.height);
    const picture = document.createElement("canvas");
    picture.width = frame.width;
    picture.height = frame.height;
    const c = picture.getContext("2d");
    const fragment = document.createDocumentFragment();
    reach(lowestStep());
    for (let step = 1; step <= steps; ++step) {
      reach(step);
      const section = document.createElement("section");
      section.className = "handout-step";
      const title = document.createElement("h2");
      const part = partOf(step);
      title.textContent = "Step " + step + " of " + stepCount +
        (parts.length > 1 ? " \u2014 " + part.label + ", step " + (step - part.first + 1) + " of " + part.count : "");
      section.appendChild(title);
      const status = document.createElement("p");
      status.textContent = state.status;
      section.appendChild(status);
      const line = explanation(step);
      if (line) {
        const explain = document.createElement("p");
        explain.textContent = line;
        section.appendChild(explain);
      }
      paint(c, place, 1, { zoom: 1, panX: 0, panY: 0 }, allNames.checked, showStep.checked);
      const image = document.createElement("img");
      image.alt = "The map at step " + step;
      image.src = picture.toDataURL("image/png");
      section.appendChild(image);
      const changed = Array.from(changedRows).sort((a, b) => a - b);
      if (changed.length > 0 && state.columns.length > 0) {
        const table = document.createElement("table");
        const titles = document.createElement("tr");
        for (const column of state.columns) {
          const th = document.createElement("th");
          th.textContent = column.title;
          titles.appendChild(th);
        }
        table.appendChild(titles);
        for (const r of changed.slice(0, HANDOUT_ROWS)) {
          const tr = document.createElement("tr");
          for (const text of state.rows[r] || []) {
            const td = document.createElement("td");
            td.textContent = text;
            tr.appendChild(td);
          }
          table.appendChild(tr);
        }
        section.appendChild(table);
        if (changed.length > HANDOUT_ROWS) {
          const more = document.createElement("p");
          more.textContent = "\u2026 and " + (changed.length - HANDOUT_ROWS) + " more rows";
          section.appendChild(more);
        }
      }
      fragment.appendChild(section);
    }
    if (steps < stepCount) {
      const note = document.createElement("p");
      note.textContent = quiz ? "The " + steps + " of " + stepCount + " steps shown so far." :
        "The first " + steps + " of " + stepCount + " steps.";
      fragment.appendChild(note);
    }
    handout.replaceChildren(fragment);
    handoutBuilt = steps;
    reach(shown);
    render();
    return handout.childElementCount;
  }
  window.addEventListener("beforeprint", buildHandout);
  allNames.addEventListener("change", () => { handoutBuilt = -1; });
  showStep.addEventListener("change", () => { handoutBuilt = -1; });

  // ---- Start ----
  $("title").textContent = parts.map((part) => part.name).join(" + ") || lesson.title;
  {
    const about = [];
    if (lesson.network) about.push("Network: " + lesson.network);
    if (lesson.start) about.push("Start: " + lesson.start);
    if (lesson.destination) about.push("Destination: " + lesson.destination);
    $("commands").textContent = about.join(" \u00b7 ");
  }
  if (parts.length > 1 && stepCount > 1) {
    const marks = $("slider-marks");
    for (const part of parts.slice(1)) {
      if (part.count === 0) continue;
      const mark = document.createElement("span");
      mark.style.left = "calc(" + (100 * (part.first - 1) / (stepCount - 1)) + "% - 1px)";
      mark.title = part.label + " begins";
      marks.appendChild(mark);
    }
  }
  if (quiz) {
    for (const id of ["play", "speed-box", "slider-box"]) $(id).hidden = true;
    $("last").title = "The last step shown so far (End)";
  }
  for (const change of lesson.prologue) apply(change);
  sizeCanvas();
  allNames.checked = !namesOverlap();
  slider.min = String(lowestStep());
  slider.max = String(stepCount);
  if (!quiz && stepCount > 0) goTo(1);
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
    focus: () => ({ city: state.focusCity, road: state.focusRoad, queued: state.queuedCount }),
    // Where a city stands on the canvas, in CSS pixels from its top-left corner.
    cityPoint: (name) => {
      const i = cityIndex(name);
      return i < 0 ? null : [screen.x[i] * view.zoom + view.panX, screen.y[i] * view.zoom + view.panY];
    },
    view: () => ({ zoom: view.zoom, panX: view.panX, panY: view.panY, width: screen.width, height: screen.height }),
    // Draws the map again; whole: from nothing, not from the kept picture of a big network.
    redraw: (whole) => {
      if (whole) sceneChanges.all = true;
      drawMap();
    },
    buildHandout: () => buildHandout(),
    quiz: () => ({ asking: quizState.asking !== null, kind: quizState.asking ? quizState.asking.kind : null,
      asked: quizState.asked, right: quizState.right, score: $("quiz-score").textContent }),
  };
})();
