/*
 * Holds the script run in the page before its own: window.quillmateShell.invoke posts a command
 * with JSON-encoded args (plus optional bytes and a file name) to the quillmate handler and parses
 * the reply, and listen subscribes to quillmate-shell:<name> window events.
 */
#pragma once
// Installed in the page before its own scripts: `window.quillmateShell`, the command bridge.
namespace qm::shell {

// Args default to {}, an empty or null answer resolves to null, and listen returns its own
// unsubscribe function.
inline constexpr const char* BridgeScript = R"js(
(() => {
  const channel = window.webkit.messageHandlers.quillmate;
  window.quillmateShell = {
    // Resolves with the command's JSON answer; rejects with an Error carrying the shell's text.
    async invoke(command, args, download) {
      const message = { command, args: JSON.stringify(args ?? {}) };
      if (download) {
        message.body = download.body;
        message.filename = download.filename;
      }
      let answer;
      try {
        answer = await channel.postMessage(message);
      } catch (error) {
        throw new Error(typeof error === 'string' ? error : (error && error.message) || String(error));
      }
      return answer === undefined || answer === null || answer === '' ? null : JSON.parse(answer);
    },
    listen(event, handler) {
      const listener = (e) => handler(e.detail);
      window.addEventListener('quillmate-shell:' + event, listener);
      return () => window.removeEventListener('quillmate-shell:' + event, listener);
    },
  };
})();
)js";

}  // namespace qm::shell
