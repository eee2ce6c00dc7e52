import { describe, expect, it } from 'vitest';
import { chooseServerBase, serverAddressProblem } from './serverAddress';
import { connectionUrl } from './serverBase';

describe('the server address setting', () => {
  it('is the trimmed setting, else the development or the maker server', () => {
    expect(chooseServerBase('  https://vorn.example//  ', false)).toBe('https://vorn.example');
    expect(chooseServerBase(undefined, true)).toBe('http://127.0.0.1:8787');
    expect(chooseServerBase('  ', false)).toBe('https://vorn.kelditch.com');
  });

  it('lets a release build use https, or plain http only on loopback', () => {
    const cases: [string, boolean][] = [
      ['https://vorn.example', true],
      ['http://127.0.0.1:8787', true],
      ['http://127.4.0.9', true],
      ['http://localhost:9000', true],
      ['http://[::1]:8787', true],
      ['http://vorn.example', false],
      ['http://127.0.0.1.evil.example', false],
      ['ws://vorn.example', false],
      ['vorn.example', false],
    ];
    for (const [address, allowed] of cases) expect([address, serverAddressProblem(address) === undefined]).toEqual([address, allowed]);
  });

  it('connects over ws or wss', () => {
    expect(connectionUrl('https://vorn.example')).toBe('wss://vorn.example/vorn/connection');
    expect(connectionUrl('http://127.0.0.1:8787')).toBe('ws://127.0.0.1:8787/vorn/connection');
  });
});
