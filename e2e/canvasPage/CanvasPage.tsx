import { useEffect, useRef, useState } from 'react';
import { translate } from '../../frontend/i18n/translate';
import type { MaterialId } from '../../frontend/model/materialIds';
import type { CanvasState } from '../../frontend/canvas/CanvasState';
import type { CanvasCreations } from '../../frontend/canvas/CanvasCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';

/** The brushes the page offers until the palette stands; pine paints with the interim view. */
const waterBrushes: readonly MaterialId[] = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater', 'pine'];
/** Colours the page's colour buttons choose. */
const colours: readonly string[] = ['#d95763', '#6baa82'];

const bar: React.CSSProperties = {
  position: 'absolute',
  top: 8,
  left: 8,
  display: 'flex',
  flexWrap: 'wrap',
  gap: 4,
  maxWidth: 'calc(100% - 16px)',
  font: '13px system-ui, sans-serif',
};

const button = (on: boolean): React.CSSProperties => ({
  padding: '4px 8px',
  border: '1px solid #b9b4a2',
  borderRadius: 6,
  background: on ? '#d9e8ef' : '#fbfaf5',
  color: '#2b2a26',
  cursor: 'pointer',
});

/** A test page: the painting canvas over the whole window, with a bar of brushes (the water brushes unless given) and canvas commands. */
export function CanvasPage({ creations, brushes = waterBrushes }: { creations: CanvasCreations; brushes?: readonly MaterialId[] }) {
  const hostRef = useRef<HTMLDivElement>(null);
  const canvasRef = useRef<PaintingCanvas | undefined>(undefined);
  const [state, setState] = useState<CanvasState | undefined>(undefined);

  useEffect(() => {
    const host = hostRef.current;
    if (!host) return;
    const canvas = new PaintingCanvas(host, creations, setState);
    canvasRef.current = canvas;
    void canvas
      .init()
      .then(() => {
        if (canvas.destroyed) return;
        document.documentElement.dataset.firstFrame = 'drawn';
        window.dispatchEvent(new CustomEvent('vorn:first-frame', { detail: { renderer: canvas.app?.renderer.name } }));
      })
      .catch((error: unknown) => {
        console.error('The painting canvas could not start', error);
      });
    return () => {
      canvas.destroy();
      canvasRef.current = undefined;
    };
  }, [creations]);

  const canvas = canvasRef.current;
  return (
    <div
      style={{ position: 'relative', width: '100%', height: '100%' }}
      data-testid="canvas-page"
      data-state={
        state &&
        JSON.stringify({
          count: state.count,
          drawing: state.drawing,
          zoom: state.zoom,
          paused: state.paused,
          canUndo: state.canUndo,
          canRedo: state.canRedo,
          colour: state.colour,
        })
      }
    >
      <div ref={hostRef} style={{ position: 'absolute', inset: 0 }} />
      {state && canvas && (
        <div style={bar}>
          {brushes.map((material) => (
            <button
              key={material}
              type="button"
              data-material={material}
              aria-pressed={state.material === material && !state.erasing && !state.moving}
              style={button(state.material === material && !state.erasing && !state.moving)}
              onClick={() => canvas.setMaterial(material)}
            >
              {translate(creations.registry[material].action)}
            </button>
          ))}
          {colours.map((hex) => (
            <button key={hex} type="button" data-colour={hex} style={button(state.colour === hex)} onClick={() => canvas.setColour(hex)}>
              {hex}
            </button>
          ))}
          <button type="button" aria-pressed={state.erasing} style={button(state.erasing)} onClick={() => canvas.setEraser()}>
            {translate('Eraser')}
          </button>
          <button type="button" disabled={!state.canUndo} style={button(false)} onClick={() => canvas.undo()}>
            {translate('Undo')}
          </button>
          <button type="button" disabled={!state.canRedo} style={button(false)} onClick={() => canvas.redo()}>
            {translate('Redo')}
          </button>
          <button type="button" style={button(false)} onClick={() => canvas.zoomIn()}>
            {translate('Zoom In')}
          </button>
          <button type="button" style={button(false)} onClick={() => canvas.zoomOut()}>
            {translate('Zoom Out')}
          </button>
          <button type="button" aria-pressed={state.paused} style={button(state.paused)} onClick={() => canvas.togglePause()}>
            {state.paused ? translate('Resume world') : translate('Pause world')}
          </button>
          <button type="button" aria-pressed={state.moving} style={button(state.moving)} onClick={() => canvas.setMove()}>
            {translate('Move view')}
          </button>
        </div>
      )}
    </div>
  );
}
