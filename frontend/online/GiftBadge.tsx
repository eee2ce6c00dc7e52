import { currentLanguage, translate, useTranslation } from '../i18n';
import { clock } from '../model/clock';
import type { GiftInscription } from '../model/WorldEnvelope';
import './online.css';

/** The gift's date as a long date in the interface language and the clock's zone, or none when it does not parse. */
export function giftDateText(sentAt: string): string | undefined {
  const time = Date.parse(sentAt);
  if (!Number.isFinite(time)) return undefined;
  try {
    return new Intl.DateTimeFormat(currentLanguage(), { dateStyle: 'long', timeZone: clock.zone() }).format(time);
  } catch {
    return undefined;
  }
}

/** A quiet note over the canvas while the open world is a gift. */
export function GiftBadge({ inscription }: { inscription: GiftInscription }) {
  useTranslation();
  const date = giftDateText(inscription.sentAt);
  const from = translate('A gift from {{name}}', { name: inscription.from });
  return (
    <div className="online-gift-mark" data-testid="gift-mark">
      <div>{date === undefined ? from : `${from} · ${date}`}</div>
      {inscription.message !== '' && <div className="online-gift-message">{inscription.message}</div>}
    </div>
  );
}
