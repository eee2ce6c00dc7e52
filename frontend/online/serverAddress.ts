// The server address a build is made with. Pure, so the build configuration can check it too.

/** The maker's server, used when a build names none. */
export const productionServer = 'https://vorn.kelditch.com';
/** The local stand-in a development build talks to. */
export const developmentServer = 'http://127.0.0.1:8787';

/** The setting's text without surrounding blanks and trailing "/". */
export function trimServerSetting(text: string): string {
  return text.trim().replace(/\/+$/, '');
}

function isLoopbackHost(host: string): boolean {
  return host === 'localhost' || host === '[::1]' || /^127(\.\d{1,3}){3}$/.test(host);
}

/**
 * Why a release build must not use this address, or none. Only https leaves the machine,
 * so the sign-in token never travels in the clear; plain http is let through to loopback.
 */
export function serverAddressProblem(address: string): string | undefined {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return `The server address "${address}" is not an address.`;
  }
  if (url.protocol === 'https:') return undefined;
  if (url.protocol === 'http:' && isLoopbackHost(url.hostname)) return undefined;
  return `The server address "${address}" must start with https:// (plain http only on this computer).`;
}

/** The server base of a build: the setting when given, else the development or the maker's server. */
export function chooseServerBase(setting: string | undefined, development: boolean): string {
  const given = setting === undefined ? '' : trimServerSetting(setting);
  if (given !== '') return given;
  return development ? developmentServer : productionServer;
}
