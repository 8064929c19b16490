// Starts Quelvane in the page: checks that the browser can run it, fetches the program
// while saying how much of it has arrived, hands it to the WebAssembly runtime, and
// registers the service worker that keeps the page working offline.
(function () {
  "use strict";
  const status = document.getElementById("estado");
  const screen = document.getElementById("tela");
  const totalBytes = Number(document.body.dataset.wasmBytes);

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

  async function fetchProgram() {
    const response = await fetch("quelvane.wasm");
    if (!response.ok)
      throw new Error("quelvane.wasm: " + response.status);
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      parts.push(value);
      received += value.length;
      say("Carregando o Quelvane: " + megabytes(received) + " de " +
          megabytes(totalBytes) + " MB");
    }
    return new Blob(parts).arrayBuffer();
  }

  function failed(error) {
    console.error(error);
    say("Não foi possível abrir o Quelvane. Verifique a conexão e recarregue a página.");
  }

  if (typeof WebAssembly !== "object" || !hasWebGL()) {
    say("Este navegador não consegue abrir o Quelvane, que precisa de WebAssembly e WebGL: " +
        "use uma versão recente do Chrome, Edge, Firefox ou Safari.");
    return;
  }

  fetchProgram().then(function (bytes) {
    say("Abrindo o questionário…");
    return createQtAppInstance({
      qtContainerElements: [screen],
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(bytes, imports).then(function (result) {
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
        say("O Quelvane foi fechado. Recarregue a página para abri-lo de novo.");
      },
    });
  }).then(function () {
    status.hidden = true;
  }, failed);

  if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("service-worker.js").catch(console.warn);
})();
