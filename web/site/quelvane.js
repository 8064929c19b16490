// The page's behaviour: its native controls drive the desktop program's own rules, built
// into quelvane.wasm (tally, ranking, result texts and the status bar's typing). It knows
// the page's parts by what make_page writes into them: each window's role (data-window)
// and what describes it as it opens (data-opening), each statement's number
// (data-statement), each button's action (data-action), the status bar's tick (data-tick)
// and what each of its panels shows (data-panel), the first focus (data-focus) and the
// copy of each box's lines that describes it (data-lines).
(function () {
  "use strict";
  // A window as one record: its element, the control it opens on, first its first focus,
  // and what describes that control as the window opens.
  function windowOf(role) {
    const element = document.querySelector(`[data-window=${role}]`);
    return {
      element,
      focus: element.querySelector("[data-focus]") || element.querySelector("button"),
      opening: element.dataset.opening,
    };
  }
  const questionnaire = windowOf("questionnaire");
  const result = windowOf("result");
  const mottoBox = windowOf("motto");
  const dialogs = [result, mottoBox];
  const form1 = questionnaire.element;
  const form2 = result.element;
  const statements = Array.from(form1.querySelectorAll("[data-statement]"));
  const memos = Array.from(form2.querySelectorAll(".memo"));
  const action = (name) => document.querySelector(`[data-action=${name}]`);
  const resultado = action("result");
  const limpar = action("clear");
  const ok = action("ok");
  const closeBox = form2.querySelector(".close");
  const statusBar = form1.querySelector(".statusbar");
  const name = document.title;
  const decoder = new TextDecoder();
  let rules = null;

  function say(text) {
    const status = document.querySelector("footer [role=alert]");
    status.textContent = text;
    status.hidden = false;
  }

  function failed(error) {
    console.error(error);
    say("O " + name + " parou por causa de um erro. Recarregue a página para abri-lo de novo.");
  }
  addEventListener("error", (event) => failed(event.error || event.message));
  addEventListener("unhandledrejection", (event) => failed(event.reason));

  // A NUL-terminated UTF-8 text of the module's, or null.
  function text(pointer) {
    if (!pointer)
      return null;
    const bytes = new Uint8Array(rules.memory.buffer, pointer);
    return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
  }

  // Every real change of a tick reaches the tally once.
  function changed(box) {
    if (rules)
      rules.StatementChanged(Number(box.dataset.statement), box.checked ? 1 : 0);
  }

  // A box holds its lines in the one text node it always has, changed in place, and in
  // the hidden copy that describes it. The description is set anew, as Chromium keeps one
  // until the attribute itself changes.
  const copies = form2.querySelectorAll("[data-lines]");
  const linesOf = new Map(memos.map((memo, rank) => [memo, copies[rank]]));
  function setLines(memo, value) {
    if (!memo.firstChild)
      memo.append(document.createTextNode(""));
    memo.firstChild.data = value;
    linesOf.get(memo).textContent = value;
    describe(memo, memo.getAttribute("aria-describedby"));
  }
  function describe(element, ids) {
    element.removeAttribute("aria-describedby");
    if (ids)
      element.setAttribute("aria-describedby", ids);
  }

  // No Shift, Ctrl or Alt held, and no composition under way.
  const plain = (event) =>
    !(event.shiftKey || event.ctrlKey || event.altKey || event.metaKey || event.isComposing);

  function show(element, value) {
    if (element.textContent !== value)
      element.textContent = value;
  }

  async function load() {
    const imports = {
      wasi_snapshot_preview1: { proc_exit: (code) => { throw new Error("exit " + code); } },
    };
    const response = await fetch("quelvane.wasm");
    if (!response.ok)
      throw new Error("quelvane.wasm: " + response.status);
    // Compiled while it arrives where the server names it as WebAssembly.
    const type = (response.headers.get("Content-Type") || "").split(";")[0].trim();
    const { instance } = WebAssembly.instantiateStreaming && type === "application/wasm"
      ? await WebAssembly.instantiateStreaming(response, imports)
      : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
    instance.exports._initialize();
    rules = instance.exports;
    document.documentElement.dataset.rules = "ready";
    // Ticks made while the module was on its way count now, once each.
    statements.filter((box) => box.checked).forEach(changed);
    const label = statusBar.querySelector("[data-panel=label]");
    const typed = statusBar.querySelector("[data-panel=typed]");
    setInterval(() => {
      rules.Timer1Timer();
      show(label, text(rules.MarqueeLabel()));
      show(typed, text(rules.MarqueeTyped()));
    }, Number(statusBar.dataset.tick));
  }

  if (typeof WebAssembly !== "object") {
    say("Este navegador não consegue calcular o resultado do " + name + ", que precisa de " +
        "WebAssembly: use uma versão recente do Chrome, Edge, Firefox ou Safari.");
    return;
  }
  const ready = load();
  ready.catch((error) => {
    console.error(error);
    say("Não foi possível carregar o " + name + ". Verifique a conexão e recarregue a página.");
  });

  // WebKit keeps a grid's row heights when a resize wraps its captions anew: the window
  // is laid out afresh after each resize.
  addEventListener("resize", () => {
    form1.style.display = "none";
    void form1.offsetHeight;
    form1.style.display = "";
  });

  // The control a window opens on carries the window's text (data-opening) until the
  // focus leaves it, then its own description again.
  function describeOpening(record) {
    const control = record.focus;
    if (!record.opening)
      return;
    const own = control.getAttribute("aria-describedby");
    describe(control, record.opening);
    control.addEventListener("blur", () => describe(control, own), { once: true });
  }

  // The questionnaire opens with the page, its control described from the start: a
  // description that came with the focus would be said twice.
  describeOpening(questionnaire);

  // A modal window describes itself, anew at each opening as the boxes' lines change,
  // and readers say its text with its name as it opens. Not in Firefox: it takes the
  // page out of its tree as a window opens, Orca 43 there says the focused control
  // alone, and so the control carries the window's text. Orca 48 says a window's whole
  // text whatever describes it, so with Firefox it hears that text twice.
  const controlCarriesWindow = navigator.userAgent.includes("Firefox/");

  // A window opens modally, as on the desktop, with the focus on the control that takes
  // the keys; nothing beneath it can be reached, by pointer, keyboard or reader.
  function openWindow(record) {
    for (const marked of record.element.querySelectorAll("[autofocus]"))
      marked.removeAttribute("autofocus");
    record.focus.setAttribute("autofocus", "");
    if (controlCarriesWindow)
      describeOpening(record);
    else
      describe(record.element, record.opening);
    record.element.showModal();
  }

  // Every way of closing a window comes here: its buttons, Escape, the close box and the
  // platform's own cancel. The caret leaves a window before it closes. Chromium would
  // move it to the page's last link as the window goes, before the page is back in its
  // tree; Orca, reading the page from there, found nothing, and kept quiet about the
  // focus coming back.
  function closeWindow(record) {
    getSelection().removeAllRanges();
    record.element.close();
  }
  for (const record of dialogs) {
    record.element.addEventListener("cancel", (event) => {
      event.preventDefault();
      closeWindow(record);
    });
  }

  // The questionnaire's first control takes the focus once the page has loaded, so that
  // a reader says it, and the instructions with it, once. The page stays where it is,
  // unless the buttons' row, which stays on screen, covers it (a short or zoomed window).
  addEventListener("load", () => requestAnimationFrame(() => requestAnimationFrame(() => {
    if (document.activeElement !== document.body)
      return;
    const first = questionnaire.focus;
    first.focus({ preventScroll: true });
    const row = resultado.parentElement.getBoundingClientRect();
    const label = first.closest("label");
    const place = label.getBoundingClientRect();
    if (place.bottom > row.top && place.top < row.bottom)
      label.scrollIntoView({ block: "nearest" });
  })));

  // Tab and Shift+Tab go round the open window's controls, as in a desktop window,
  // never out to the browser's own, and Escape closes it: from the page too, where a
  // reader's browse mode may leave the focus.
  document.addEventListener("keydown", (event) => {
    const open = dialogs.find((record) => record.element.open);
    if (!open)
      return;
    const dialog = open.element;
    if (event.key === "Escape" && plain(event)) {
      event.preventDefault();
      closeWindow(open);
      return;
    }
    if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey)
      return;
    const stops = Array.from(dialog.querySelectorAll("button, [tabindex]"))
      .filter((element) => element.tabIndex >= 0);
    const at = stops.indexOf(document.activeElement);
    const next = at >= 0 ? at + (event.shiftKey ? stops.length - 1 : 1)
      : event.shiftKey ? stops.length - 1 : 0;
    event.preventDefault();
    stops[next % stops.length].focus();
  });

  // "Resultado": each rank's line below the lines already in its box, then the window.
  async function showResult() {
    await ready;
    rules.RankResultLines();
    memos.forEach((memo, rank) => {
      const line = text(rules.ResultLine(rank));
      if (line !== null)
        setLines(memo, (memo.textContent ? memo.textContent + "\n" : "") + line);
    });
    openWindow(result);
  }
  resultado.addEventListener("click", () => showResult().catch(failed));

  // "Limpar": every ticked statement unticked, in creation order.
  limpar.addEventListener("click", () => {
    for (const box of statements) {
      if (box.checked) {
        box.checked = false;
        changed(box);
      }
    }
  });
  form1.addEventListener("change", (event) => {
    if (event.target.type === "checkbox")
      changed(event.target);
  });

  // Enter is "Resultado" unless a button has the focus, which takes it itself; Escape is
  // "Limpar". Not with Shift, Ctrl or Alt held.
  form1.addEventListener("keydown", (event) => {
    if (!plain(event))
      return;
    if (event.key === "Enter" && event.target.localName !== "button" &&
        event.target !== statusBar) {
      event.preventDefault();
      resultado.click();
    } else if (event.key === "Escape") {
      event.preventDefault();
      limpar.click();
    }
  });

  // The result window comes back with the focus where it was when it closed; "OK" empties
  // the boxes, the close box and Escape keep them.
  // WebKit gives a button that it clicks no focus: "OK" is noted where it closes.
  form2.addEventListener("focusin", (event) => {
    if (event.target !== closeBox)
      result.focus = event.target;
  });
  ok.addEventListener("click", () => {
    result.focus = ok;
    for (const memo of memos)
      setLines(memo, "");
    closeWindow(result);
  });
  closeBox.addEventListener("click", () => closeWindow(result));

  // A status bar takes no focus on the desktop: a click on it leaves the focus where it
  // was, so that closing the motto box brings it back there. The keyboard reaches it
  // last, and Enter or Space there shows the motto as a double click does.
  statusBar.addEventListener("mousedown", (event) => event.preventDefault());
  // Every second click of a quick run is a double click, as on the desktop: browsers
  // count a double click that follows another closely as a third and fourth click, with
  // no dblclick event of its own.
  statusBar.addEventListener("click", (event) => {
    if (event.detail >= 2 && event.detail % 2 === 0)
      openWindow(mottoBox);
  });
  statusBar.addEventListener("keydown", (event) => {
    if ((event.key === "Enter" || event.key === " ") && plain(event)) {
      event.preventDefault();
      openWindow(mottoBox);
    }
  });
  // The motto box: its "OK" is its default and its cancel (Escape).
  mottoBox.focus.addEventListener("click", () => closeWindow(mottoBox));

  // Nothing is kept: leaving with a statement ticked asks first.
  addEventListener("beforeunload", (event) => {
    if (statements.some((box) => box.checked)) {
      event.preventDefault();
      event.returnValue = "";
    }
  });

  if ("serviceWorker" in navigator) {
    // Once the page has all it fetches, so that the worker finds it in the HTTP cache.
    addEventListener("load", () => {
      ready.then(() => navigator.serviceWorker.register("service-worker.js")).catch(console.warn);
    });
  }
})();
