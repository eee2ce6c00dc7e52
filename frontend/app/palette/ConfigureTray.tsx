import { useEffect, useRef } from 'react';
import { translate } from '../../i18n';
import { GlyphIcon } from './GlyphIcon';
import type { PaletteGroup } from './PaletteCatalog';
import { usePalette } from './PaletteContext';
import { groupToggle } from './paletteVisibility';

export interface ConfigureTrayProps {
  readonly trayRef: React.RefObject<HTMLDivElement | null>;
  readonly pointerX: number;
  readonly hidden: readonly string[];
  readonly onShownChange: (ids: readonly string[], shown: boolean) => void;
}

const groupNames: Readonly<Record<string, string>> = { brushes: 'Brushes' };

function GroupBox({ group, hidden, onShownChange }: { group: PaletteGroup } & Pick<ConfigureTrayProps, 'hidden' | 'onShownChange'>) {
  const ref = useRef<HTMLInputElement>(null);
  const shownCount = group.members.filter((member) => !hidden.includes(member.id)).length;
  const mixed = shownCount > 0 && shownCount < group.members.length;
  useEffect(() => {
    if (ref.current) ref.current.indeterminate = mixed;
  }, [mixed]);
  return (
    <label className="palette-check palette-check-group">
      <input
        ref={ref}
        type="checkbox"
        checked={shownCount === group.members.length}
        aria-checked={mixed ? 'mixed' : shownCount === group.members.length}
        onChange={() => {
          const toggle = groupToggle(group.members, hidden);
          onShownChange(toggle.ids, toggle.shown);
        }}
      />
      {translate(groupNames[group.id] ?? group.id)}
    </label>
  );
}

/** Chooses which categories the palette shows. */
export function ConfigureTray({ trayRef, pointerX, hidden, onShownChange }: ConfigureTrayProps) {
  const { groups } = usePalette();
  return (
    <div ref={trayRef} id="choices-configure" className="palette-tray" role="dialog" aria-label={translate('Choose what the palette shows')}>
      <div className="palette-tray-header">
        <span className="palette-tray-title">{translate('Palette')}</span>
      </div>
      <div className="palette-configure-list">
        {groups.map((group) => (
          <div key={group.id} className="palette-configure-group">
            {group.members.length > 1 && <GroupBox group={group} hidden={hidden} onShownChange={onShownChange} />}
            <div className={group.members.length > 1 ? 'palette-configure-members indented' : 'palette-configure-members'}>
              {group.members.map((member) => (
                <label key={member.id} className="palette-check">
                  <input type="checkbox" data-category={member.id} checked={!hidden.includes(member.id)} onChange={(event) => onShownChange([member.id], event.target.checked)} />
                  <GlyphIcon glyph={member.glyph} className="glyph-16" style={{ color: member.color }} />
                  {translate(member.label)}
                </label>
              ))}
            </div>
          </div>
        ))}
      </div>
      <span className="palette-pointer" style={{ left: pointerX }} aria-hidden="true" />
    </div>
  );
}
