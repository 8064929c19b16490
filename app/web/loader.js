// Starts Quelvane in the page: checks that the browser can run it, compiles the program
// while it arrives, saying how much of it has, hands it to the WebAssembly runtime, and
// registers the service worker that keeps the page working offline.
(function () {
  "use strict";
  const status = document.getElementById("estado");
  const screen = document.getElementById("tela");
  const totalBytes = Number(document.body.dataset.wasmBytes);
  // The product's name, as the build wrote it into the page.
  const name = document.title;

  function say(text) {
    status.textContent = text;
  }

  function megabytes(bytes) {
    return (bytes / 1048576).toLocaleString("pt-BR",
      { minimumFractionDigits: 1, maximumFractionDigits: 1 });
  }

  function hasWebGL() {
    try {
      const canvas = document.createElement("canvas");
      return Boolean(canvas.getContext("webgl2") || canvas.getContext("webgl"));
    } catch (error) {
      return false;
    }
  }

  // The program's response, with every piece counted on the status line as it passes.
  async function fetchProgram() {
    const response = await fetch("quelvane.wasm");
    if (!response.ok)
      throw new Error("quelvane.wasm: " + response.status);
    let received = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform: function (piece, controller) {
        received += piece.length;
        say("Carregando o " + name + ": " + megabytes(received) + " de " +
            megabytes(totalBytes) + " MB");
        controller.enqueue(piece);
      },
    }));
    return new Response(counted,
      { headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
  }

  // Compiled while it arrives where the server names it as WebAssembly, as streaming
  // compilation requires; otherwise once it is all there.
  async function instantiate(response, imports) {
    const type = response.headers.get("Content-Type") || "";
    if (WebAssembly.instantiateStreaming && type.split(";")[0].trim() === "application/wasm")
      return WebAssembly.instantiateStreaming(response, imports);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  let started = false;
  function failed(error) {
    console.error(error);
    status.hidden = false;
    if (started)
      say("O " + name + " parou por causa de um erro. Recarregue a página para abri-lo de novo.");
    else
      say("Não foi possível abrir o " + name + ". Verifique a conexão e recarregue a página.");
  }

  if (typeof WebAssembly !== "object" || !hasWebGL()) {
    say("Este navegador não consegue abrir o " + name + ", que precisa de WebAssembly e WebGL: " +
        "use uma versão recente do Chrome, Edge, Firefox ou Safari.");
    return;
  }

  // The download starts at once; the runtime asks for the program once it has loaded.
  const program = fetchProgram();
  createQtAppInstance({
    qtContainerElements: [screen],
    instantiateWasm: function (imports, receive) {
      program.then(function (response) {
        return instantiate(response, imports);
      }).then(function (result) {
        say("Abrindo o questionário…");
        receive(result.instance, result.module);
      }, failed);
      return {};
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: failed,
    // Closing the questionnaire's window ends the program, as on the desktop.
    onExit: function () {
      status.hidden = false;
      say("O " + name + " foi fechado. Recarregue a página para abri-lo de novo.");
    },
  }).then(function (instance) {
    started = true;
    status.hidden = true;
    // The runtime follows the browser window's size by itself, but not the page's own
    // changes to its container (a strip for the links below a window that fills it).
    new ResizeObserver(function () {
      instance.qtResizeContainerElement(screen);
    }).observe(screen);
  }, failed);

  // While a statement is ticked (the program says so on the body), leaving the page asks
  // first: nothing is kept to come back to.
  window.addEventListener("beforeunload", function (event) {
    if (document.body.dataset.ticked) {
      event.preventDefault();
      event.returnValue = "";
    }
  });

  if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("service-worker.js").catch(console.warn);
})();
