import { useEffect, useState, type ReactNode } from 'react';
import { translate } from '../../i18n/translate';
import { maxBrushSize, minBrushSize } from '../../model/strokeSize';
import type { ToolLabel } from '../activeChoice';
import { ToolIcon } from './EditPanel';
import { FloatingPanel } from './FloatingPanel';

export interface PropertiesPanelProps {
  readonly tool: ToolLabel | undefined;
  readonly onClose: () => void;
  /** the tool's controls; none when it has no properties */
  readonly children?: ReactNode;
}

const slidersIcon = 'M4 7h10m4 0h2M4 17h2m4 0h10M14 4v6m-4 4v6';

/** The current tool's name with its brush size and, where the material allows it, its opacity. */
export function PropertiesPanel({ tool, onClose, children }: PropertiesPanelProps) {
  return (
    <FloatingPanel
      kind="properties"
      title="Properties"
      icon={<ToolIcon path={slidersIcon} />}
      onClose={onClose}
      followResize
      marks={{ 'data-context-kind': 'properties', 'data-context-id': tool?.id }}
    >
      <div className="properties-body">
        {tool ? (
          <>
            <h3 data-testid="properties-tool">{tool.label}</h3>
            {children ?? <p className="properties-empty">{translate('No properties defined yet.')}</p>}
          </>
        ) : (
          <p className="properties-empty">{translate('Select a tool to see its properties.')}</p>
        )}
      </div>
    </FloatingPanel>
  );
}

export interface PercentSliderProps {
  readonly label: 'Brush size' | 'Opacity';
  readonly value: number;
  readonly disabled: boolean;
  readonly onChange: (value: number) => void;
}

const sliderRules = {
  'Brush size': { min: minBrushSize * 100, max: maxBrushSize * 100, step: 5, low: minBrushSize, high: maxBrushSize, text: '{{size}}%', name: 'size' },
  Opacity: { min: 0, max: 100, step: 1, low: 0, high: 1, text: '{{opacity}}%', name: 'opacity' },
} as const;

/**
 * A slider of a fraction shown in per cent; a value outside its range shows as 100 %.
 * The canvas reports a change a little later, so the slider holds the step it made
 * until then: a second key press steps on from it rather than from the old value.
 */
export function PercentSlider({ label, value, disabled, onChange }: PercentSliderProps) {
  const rules = sliderRules[label];
  const [held, setHeld] = useState<number | undefined>();
  useEffect(() => setHeld(undefined), [value]);
  const percent = held ?? Math.round((value >= rules.low && value <= rules.high ? value : 1) * 100);
  const shown = translate(rules.text, { [rules.name]: percent });
  const name = translate(label);
  return (
    <label className="properties-slider">
      <span className="properties-slider-head">
        <span>{name}</span>
        <output>{shown}</output>
      </span>
      <input
        type="range"
        min={rules.min}
        max={rules.max}
        step={rules.step}
        value={percent}
        aria-label={name}
        aria-valuetext={shown}
        disabled={disabled}
        onChange={(event) => {
          const next = Number(event.currentTarget.value);
          setHeld(next);
          onChange(next / 100);
        }}
      />
    </label>
  );
}
