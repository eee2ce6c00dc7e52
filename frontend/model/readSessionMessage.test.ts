import { describe, expect, it } from 'vitest';
import checks from './testdata/messageChecks.json';
import { expandCase, type Json } from '../testSupport/expandCase';
import { readClientMessage, readServerMessage } from './readSessionMessage';
import {
  acceptMessage,
  clearAnswerMessage,
  clearRequestMessage,
  declineMessage,
  helloMessage,
  inviteMessage,
  leaveMessage,
  paintMessage,
  removeMessage,
  startMessage,
  type ClientMessage,
} from './sessionMessage';

interface Check {
  name: string;
  message: Json;
  accepted: boolean;
  read?: Json;
}

describe('messages a client sends', () => {
  it.each((checks.client as unknown as Check[]).map((c) => [c.name, c] as const))('%s', (_name, check) => {
    const read = readClientMessage(expandCase(check.message));
    if (!check.accepted) return expect(read).toBeUndefined();
    expect(read).toEqual(expandCase(check.read ?? check.message));
  });

  it('come out of every writer in a form the server accepts', () => {
    const written: ClientMessage[] = [
      helloMessage('t0k3n'),
      startMessage('reef', null, 1280, 720),
      startMessage('island', 'dusk', 1000, 700),
      inviteMessage('s1', ['bob', 'carol']),
      acceptMessage('s1'),
      declineMessage('s1'),
      leaveMessage(),
      removeMessage('bob'),
      clearRequestMessage(),
      clearAnswerMessage(3, true),
      paintMessage({ kind: 'end' }),
    ];
    for (const message of written) expect(readClientMessage(JSON.parse(JSON.stringify(message)))).toEqual(message);
  });
});

describe('messages the server sends', () => {
  it.each((checks.server as unknown as Check[]).map((c) => [c.name, c] as const))('%s', (_name, check) => {
    const read = readServerMessage(expandCase(check.message));
    if (!check.accepted) return expect(read).toBeUndefined();
    expect(read).toEqual(expandCase(check.read ?? check.message));
  });
});
