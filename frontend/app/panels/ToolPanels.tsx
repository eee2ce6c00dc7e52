import type { CanvasState } from '../../canvas/CanvasState';
import type { PaintingCanvas } from '../../canvas/PaintingCanvas';
import { allowsOpacity } from '../../model/allowsOpacity';
import { toolLabel } from '../activeChoice';
import { usePalette } from '../palette/PaletteContext';
import { EditPanel } from './EditPanel';
import { PercentSlider, PropertiesPanel } from './PropertiesPanel';
import type { PanelToggles } from './usePanelToggles';

export interface ToolPanelsProps {
  readonly state: CanvasState;
  /** the canvas is ready and has not failed */
  readonly ready: boolean;
  /** a paint-together session exists and is not alone */
  readonly stepsLocked: boolean;
  readonly panels: PanelToggles;
  /** runs on the canvas when there is one */
  readonly withCanvas: (act: (canvas: PaintingCanvas) => void) => void;
}

/** The Edit and Properties panels, while open, wired to the canvas. */
export function ToolPanels({ state, ready, stepsLocked, panels, withCanvas }: ToolPanelsProps) {
  const tool = toolLabel(usePalette().categories, state);
  const opacity = !state.erasing && state.finish === undefined && state.material !== undefined && allowsOpacity(state.material);
  return (
    <>
      {panels.editOpen && (
        <EditPanel
          ready={ready}
          canUndo={state.canUndo}
          canRedo={state.canRedo}
          canClear={state.canClear}
          erasing={state.erasing}
          moving={state.moving}
          paused={state.paused}
          panned={state.panned}
          steps={state.history}
          stepsLocked={stepsLocked}
          onUndo={() => withCanvas((c) => c.undo())}
          onRedo={() => withCanvas((c) => c.redo())}
          onUndoStep={(id) => withCanvas((c) => c.editHistory('undo', [id]))}
          onRedoStep={(id) => withCanvas((c) => c.editHistory('redo', [id]))}
          onMove={() => withCanvas((c) => c.setMove())}
          onPause={() => withCanvas((c) => c.togglePause())}
          onCentre={() => withCanvas((c) => c.centreView())}
          onErase={() => withCanvas((c) => c.setEraser())}
          onClear={() => withCanvas((c) => c.clear())}
          onClose={() => panels.toggle('edit')}
        />
      )}
      {panels.propertiesOpen && (
        <PropertiesPanel tool={tool} onClose={() => panels.toggle('properties')}>
          {tool && !state.moving ? (
            <>
              <PercentSlider label="Brush size" value={state.brushSize} disabled={!ready} onChange={(v) => withCanvas((c) => c.setBrushSize(v))} />
              {opacity && <PercentSlider label="Opacity" value={state.brushOpacity} disabled={!ready} onChange={(v) => withCanvas((c) => c.setBrushOpacity(v))} />}
            </>
          ) : undefined}
        </PropertiesPanel>
      )}
    </>
  );
}
