// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ModalDialog } from './ModalDialog';

function Opener({ onClose, busy = false }: { onClose?: () => void; busy?: boolean }) {
  const [open, setOpen] = useState(false);
  const second = useRef<HTMLButtonElement>(null);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      {open && (
        <ModalDialog
          title="Box"
          busy={busy}
          initialFocus={second}
          onClose={
            onClose &&
            (() => {
              onClose();
              setOpen(false);
            })
          }
        >
          <input aria-label="Field" />
          <button type="button" ref={second}>
            Second
          </button>
          <button type="button" disabled>
            Off
          </button>
        </ModalDialog>
      )}
    </>
  );
}

describe('ModalDialog', () => {
  afterEach(cleanup);

  it('takes the focus, cycles Tab through its enabled controls and gives the focus back on Escape', () => {
    const onClose = vi.fn();
    render(<Opener onClose={onClose} />);
    const opener = screen.getByText('Open');
    opener.focus();
    fireEvent.click(opener);
    const dialog = screen.getByRole('dialog', { name: 'Box' });
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(document.activeElement?.textContent).toBe('Second');
    fireEvent.keyDown(document.activeElement!, { key: 'Tab' });
    expect(document.activeElement?.getAttribute('aria-label')).toBe('Field');
    fireEvent.keyDown(document.activeElement!, { key: 'Tab', shiftKey: true });
    expect(document.activeElement?.textContent).toBe('Second');
    fireEvent.keyDown(document.activeElement!, { key: 'Tab' });
    expect(document.activeElement?.getAttribute('aria-label')).toBe('Field');
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it('catches Escape before handlers added earlier and keeps every key from the window behind', () => {
    const earlier = vi.fn();
    const behind = vi.fn();
    window.addEventListener('keydown', earlier, true);
    window.addEventListener('keydown', behind);
    const onClose = vi.fn();
    render(<Opener onClose={onClose} />);
    fireEvent.click(screen.getByText('Open'));
    for (const key of ['z', 'y']) fireEvent.keyDown(document.activeElement!, { key, ctrlKey: true });
    fireEvent.keyDown(document.activeElement!, { key: 's', ctrlKey: true });
    fireEvent.keyDown(document.body, { key: 'a' });
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(earlier.mock.calls.map(([e]) => (e as KeyboardEvent).key)).toEqual(['s']);
    expect(behind).not.toHaveBeenCalled();
    window.removeEventListener('keydown', earlier, true);
    window.removeEventListener('keydown', behind);
  });

  it('closes on a press on the backdrop but not inside the box', () => {
    const onClose = vi.fn();
    render(<Opener onClose={onClose} />);
    fireEvent.click(screen.getByText('Open'));
    fireEvent.pointerDown(screen.getByRole('dialog'));
    fireEvent.pointerDown(screen.getByText('Second'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.pointerDown(screen.getByTestId('dialog-backdrop'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['while busy', { onClose: vi.fn(), busy: true }],
    ['without onClose', { busy: false }],
  ])('stays open on Escape and the backdrop %s', (_name, props) => {
    render(<Opener {...props} />);
    fireEvent.click(screen.getByText('Open'));
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    fireEvent.pointerDown(screen.getByTestId('dialog-backdrop'));
    expect(screen.getByRole('dialog')).toBeTruthy();
    if ('onClose' in props) expect(props.onClose).not.toHaveBeenCalled();
  });

  it.each([
    ['the newer of two', false],
    ['a topmost one opened before a plain one', true],
  ])('lets only the front dialog answer Escape: %s', (_case, firstOnTop) => {
    const first = vi.fn();
    const second = vi.fn();
    render(
      <>
        <ModalDialog title="First" onClose={first} topmost={firstOnTop} />
        <ModalDialog title="Second" onClose={second} />
      </>,
    );
    fireEvent.keyDown(document.body, { key: 'Escape' });
    const [front, back] = firstOnTop ? [first, second] : [second, first];
    expect(front).toHaveBeenCalledTimes(1);
    expect(back).not.toHaveBeenCalled();
  });
});
