#pragma once
// The script injected at document start into the top frame of the program's
// window. It defines one frozen, non-writable global that tells the page it
// runs in the shell and carries every call to the native side:
//
//   window.__VORN_SHELL__: {
//     version: 1,
//     label: string,            // the window's label, "main"
//     invoke(cmd: string, args?: object): Promise<unknown>
//         // cmd: "plugin:<service>|<command>" or a program command's bare name;
//         // args: a JSON-serialisable plain object (default {}). Resolves with
//         // the command's JSON answer; rejects with the error text (a string).
//     channel(onMessage: (message: unknown) => void): { __vornChannel: number }
//         // makes a channel; pass the returned object as an argument value
//         // (e.g. {onProgress: ch}); the shell sends JSON messages on it.
//     dropChannel(channel: { __vornChannel: number } | number): void
//         // forgets a channel; later messages on it are dropped.
//     __deliver(id: number, message: unknown): void   // native -> page only
//   }
//
// Events (events::resized, events::closeRequested and those services emit)
// arrive on a channel registered through the event service's listen command,
// as {event, id, payload}. The page's 'vorn:first-frame' window event (detail
// {renderer}) is reported to the shell, which records it.
// Any thread.

#include <string>
#include <string_view>

namespace vorn::shell {

// The name of the script message handler (window.webkit.messageHandlers.<name>).
inline constexpr const char* bridgeHandlerName = "vorn";

// `key` is a per-run secret that proves a message came from this script.
std::string bridgeScript(std::string_view key, std::string_view label);

}  // namespace vorn::shell
