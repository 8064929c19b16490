// The page's behaviour: its native controls drive the desktop program's own rules, built
// into quelvane.wasm (tally, ranking, result texts and the status bar's typing). It knows
// the page's parts by what make_page writes into them: each window's role (data-window),
// each statement's number (data-statement), each button's action (data-action), the
// status bar's tick (data-tick) and the first focus (data-focus).
(function () {
  "use strict";
  const windowOf = (role) => document.querySelector(`[data-window=${role}]`);
  const form1 = windowOf("questionnaire");
  const form2 = windowOf("result");
  const motto = windowOf("motto");
  const statements = Array.from(form1.querySelectorAll("[data-statement]"));
  const memos = Array.from(form2.querySelectorAll(".memo"));
  const action = (name) => document.querySelector(`[data-action=${name}]`);
  const resultado = action("result");
  const limpar = action("clear");
  const ok = action("ok");
  const closeBox = form2.querySelector(".close");
  const mottoOk = motto.querySelector("button");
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

  // A box's lines are its description too. They change in place, in the one text node
  // they always hold, so that a screen reader's hold on the box's parts stays good; the
  // description is set anew, as Chromium keeps one until the attribute itself changes.
  function setLines(memo, value) {
    const lines = memo.firstElementChild;
    if (!lines.firstChild)
      lines.append(document.createTextNode(""));
    lines.firstChild.data = value;
    const ids = memo.getAttribute("aria-describedby");
    memo.removeAttribute("aria-describedby");
    memo.setAttribute("aria-describedby", ids);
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
    const panels = statusBar.querySelectorAll(".panel");
    setInterval(() => {
      rules.Timer1Timer();
      show(panels[0], text(rules.MarqueeLabel()));
      show(panels[1], text(rules.MarqueeTyped()));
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

  // The instructions describe the first focus only (make_page.cpp), as the window opens.
  const instructed = form1.querySelector("[aria-describedby]");
  instructed?.addEventListener("blur", () => instructed.removeAttribute("aria-describedby"),
    { once: true });

  // WebKit keeps a grid's row heights when a resize wraps its captions anew: the window
  // is laid out afresh after each resize.
  addEventListener("resize", () => {
    form1.style.display = "none";
    void form1.offsetHeight;
    form1.style.display = "";
  });

  // The result window opens with the focus on itself, and a screen reader says its name
  // and its content (the heading, the boxes' lines, the advice) once: a focus inside a
  // window that has just opened loses the window's name in Firefox and the box's lines in
  // Chromium. The control that the desktop window focuses takes the keys from the first
  // one on: a key goes to it, as if it had the focus, and the focus goes to where the key
  // leads. The motto box opens on its "OK", which carries the motto, as a message box's
  // button does: a reader in its browse mode may keep Enter from a window that has the
  // focus itself. The opening's focus is the control marked autofocus, or the window.
  //
  // A window is modal as on the desktop, yet opened as a plain dialog, marked aria-modal
  // for readers: a modal one makes Chromium take the page's 80 statements out of its
  // accessibility tree and put them back at each opening, and Orca, working through
  // those events, may find the window empty by the third. So the page beneath takes no
  // input itself: no click reaches it, and the focus stays in the window.
  const controlOf = new Map();
  const openingFocus = (dialog) => dialog.querySelector("[autofocus]") || dialog;
  function openWindow(dialog, control) {
    controlOf.set(dialog, control);
    dialog.show();
    openingFocus(dialog).focus();
  }
  form1.addEventListener("click", (event) => {
    if (document.querySelector("dialog[open]")) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);
  for (const dialog of [form2, motto]) {
    dialog.addEventListener("focusout", (event) => {
      if (dialog.open && !dialog.contains(event.relatedTarget))
        queueMicrotask(() => {
          if (dialog.open && !dialog.contains(document.activeElement))
            openingFocus(dialog).focus();
        });
    });
  }

  // The questionnaire's first control takes the focus once the page has loaded, so that
  // a reader says it, and the instructions with it, once. The page stays where it is,
  // unless the buttons' row, which stays on screen, covers it (a short or zoomed window).
  addEventListener("load", () => requestAnimationFrame(() => requestAnimationFrame(() => {
    if (document.activeElement !== document.body)
      return;
    const first = form1.querySelector("[data-focus]");
    first.focus({ preventScroll: true });
    const row = resultado.parentElement.getBoundingClientRect();
    const label = first.closest("label");
    const place = label.getBoundingClientRect();
    if (place.bottom > row.top && place.top < row.bottom)
      label.scrollIntoView({ block: "nearest" });
  })));

  // Tab and Shift+Tab go round the open window's controls, as in a desktop window,
  // never out to the browser's own, and Escape closes it. While the window itself has the
  // focus, its control takes the key: Tab leads from it, Enter and Space press it if it
  // is a button.
  for (const dialog of [form2, motto]) {
    dialog.addEventListener("keydown", (event) => {
      const own = document.activeElement === dialog ? controlOf.get(dialog) : null;
      if (event.key === "Escape" && plain(event)) {
        event.preventDefault();
        dialog.close();
        return;
      }
      if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey) {
        if (own?.localName === "button" && (event.key === "Enter" || event.key === " ") &&
            plain(event)) {
          event.preventDefault();
          own.click();
        }
        return;
      }
      const stops = Array.from(dialog.querySelectorAll("button, [tabindex]"))
        .filter((element) => element.tabIndex >= 0);
      const at = stops.indexOf(own || document.activeElement);
      const next = at >= 0 ? at + (event.shiftKey ? stops.length - 1 : 1)
        : event.shiftKey ? stops.length - 1 : 0;
      event.preventDefault();
      stops[next % stops.length].focus();
    });
  }

  // "Resultado": each rank's line below the lines already in its box, then the window.
  let form2Focus = form2.querySelector("[data-focus]") || ok;
  async function showResult() {
    await ready;
    rules.RankResultLines();
    memos.forEach((memo, rank) => {
      const line = text(rules.ResultLine(rank));
      if (line !== null)
        setLines(memo, (memo.textContent ? memo.textContent + "\n" : "") + line);
    });
    openWindow(form2, form2Focus);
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
  form2.addEventListener("focusin", (event) => {
    if (event.target !== closeBox && event.target !== form2)
      form2Focus = event.target;
  });
  ok.addEventListener("click", () => {
    form2Focus = ok;
    for (const memo of memos)
      setLines(memo, "");
    form2.close();
  });
  closeBox.addEventListener("click", () => form2.close());

  // A status bar takes no focus on the desktop: a click on it leaves the focus where it
  // was, so that closing the motto box brings it back there. The keyboard reaches it
  // last, and Enter or Space there shows the motto as a double click does.
  statusBar.addEventListener("mousedown", (event) => event.preventDefault());
  // Every second click of a quick run is a double click, as on the desktop: browsers
  // count a double click that follows another closely as a third and fourth click.
  const showMotto = () => motto.open || openWindow(motto, mottoOk);
  statusBar.addEventListener("click", (event) => {
    if (event.detail >= 2 && event.detail % 2 === 0)
      showMotto();
  });
  statusBar.addEventListener("dblclick", showMotto);
  statusBar.addEventListener("keydown", (event) => {
    if ((event.key === "Enter" || event.key === " ") && plain(event)) {
      event.preventDefault();
      showMotto();
    }
  });
  // The motto box: its "OK" is its default and its cancel (Escape).
  mottoOk.addEventListener("click", () => motto.close());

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
