// The page side of the shell's command bridge, injected at document start into
// the top frame of the program's window. The shell calls this function with
// the run's settings as JSON: { key, handler, label, callPath, scheme,
// keyHeader, argsHeader }. BridgeScript.h describes the global it defines.
(settings) => {
  if (window.__VORN_SHELL__) return;
  const key = settings.key;
  const handler = window.webkit.messageHandlers[settings.handler];
  const post = (message) => handler.postMessage(JSON.stringify(message));
  const channels = new Map();
  let nextChannel = 1;
  const errorText = (e) => (typeof e === 'string' ? e : e && e.message ? String(e.message) : String(e));
  // Bytes in and out as bodies over the program's scheme; answers an ArrayBuffer or the JSON value.
  const invokeBytes = async (cmd, args, body) => {
    const response = await fetch(settings.callPath + encodeURIComponent(String(cmd)), {
      method: 'POST',
      headers: {
        [settings.keyHeader]: key,
        [settings.argsHeader]: encodeURIComponent(JSON.stringify(args === undefined ? {} : args)),
      },
      body: body === undefined ? new Uint8Array(0) : body,
      cache: 'no-store',
    });
    if ((response.headers.get('content-type') || '').startsWith('application/octet-stream')) return response.arrayBuffer();
    const answer = await response.json();
    if (Object.prototype.hasOwnProperty.call(answer, 'error')) throw answer.error;
    return answer.ok;
  };
  const shell = {
    version: 1,
    label: settings.label,
    invoke(cmd, args) {
      return new Promise((resolve, reject) => {
        let sent;
        try {
          sent = post({ key, kind: 'invoke', cmd: String(cmd), args: args === undefined ? {} : args });
        } catch (e) {
          reject(errorText(e));
          return;
        }
        sent.then(
          (raw) => {
            const answer = JSON.parse(raw);
            if (Object.prototype.hasOwnProperty.call(answer, 'error')) reject(answer.error);
            else resolve(answer.ok);
          },
          (e) => reject(errorText(e)),
        );
      });
    },
    channel(onMessage) {
      const id = nextChannel++;
      channels.set(id, onMessage);
      return { __vornChannel: id };
    },
    dropChannel(channel) {
      channels.delete(typeof channel === 'number' ? channel : channel && channel.__vornChannel);
    },
    __deliver(id, message) {
      const onMessage = channels.get(id);
      if (!onMessage) return;
      try {
        onMessage(message);
      } catch (e) {
        console.error(e);
      }
    },
  };
  // Only the program's own scheme serves byte calls (not a development server).
  if (location.protocol === settings.scheme + ':') shell.invokeBytes = invokeBytes;
  Object.defineProperty(window, '__VORN_SHELL__', {
    value: Object.freeze(shell),
    writable: false,
    enumerable: false,
    configurable: false,
  });
  window.addEventListener(
    'vorn:first-frame',
    (e) => {
      const detail = e.detail && typeof e.detail === 'object' ? e.detail : {};
      post({ key, kind: 'first-frame', detail: { renderer: String(detail.renderer || '') } }).catch(() => {});
    },
    { once: true },
  );
}
