/** A full-width row button with the switch role: label and detail on the left, a track and knob on the right. */
export function SwitchRow({ label, detail, on, onChange }: { label: string; detail: string; on: boolean; onChange: (on: boolean) => void }) {
  return (
    <button type="button" role="switch" aria-checked={on} className="settings-switch" onClick={() => onChange(!on)}>
      <span className="settings-switch-text">
        <span className="settings-label">{label}</span>
        <span className="settings-detail">{detail}</span>
      </span>
      <span className={on ? 'settings-track on' : 'settings-track'} aria-hidden="true">
        <span className="settings-knob" />
      </span>
    </button>
  );
}
