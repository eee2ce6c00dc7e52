import type { ReactNode } from 'react';
import { translate } from '../../i18n';
import { PreviewImage } from '../../library/PreviewImage';
import type { LibraryWorld } from '../../library/LibraryCatalog';
import type { ScreenshotRecord, VideoRecord } from '../../storage/mediaLibrary';
import { cardDate, itemName, lastWorkedOn, mediaTime, videoLengthText, worldTime, type LibraryItem } from './libraryItems';
import { useObjectUrl } from './useObjectUrl';

export type ItemAction = 'open' | 'download' | 'rename' | 'delete';

interface CardProps {
  onAction: (action: ItemAction) => void;
}

/** "A gift from {{name}}" with the sent time when given. */
function giftLine(gift: NonNullable<LibraryWorld['gift']>, time?: string): string {
  const line = translate('A gift from {{name}}', { name: gift.from });
  return time ? `${line} · ${time}` : line;
}

const giftSent = (gift: NonNullable<LibraryWorld['gift']>): number => Date.parse(gift.sentAt);

function worldTooltip(world: LibraryWorld, isGift: boolean): string {
  const lines = [world.name];
  if (isGift && world.gift) {
    lines.push(giftLine(world.gift, worldTime(giftSent(world.gift))));
    if (world.gift.message) lines.push(world.gift.message);
    return lines.join('\n');
  }
  if (world.created !== undefined) lines.push(translate('Begun {{time}}', { time: worldTime(world.created) }));
  const worked = lastWorkedOn(world);
  if (worked !== undefined) lines.push(translate('Last worked on {{time}}', { time: worldTime(worked) }));
  if (world.gift) {
    lines.push(giftLine(world.gift, worldTime(giftSent(world.gift))));
    if (world.gift.message) lines.push(world.gift.message);
  }
  return lines.join('\n');
}

/** The card's list item, marked for the context menu, with the action row under its main button. */
function Card({ kind, id, className, children, onAction }: CardProps & { kind: string; id: string; className: string; children: ReactNode }) {
  return (
    <li className={`library-card ${className}`} data-context-kind={kind} data-context-id={id}>
      {children}
      <div className="library-actions" role="group" aria-label={translate('Item actions')}>
        {(
          [
            ['open', translate('Open'), 'M4 7h5l2 2h9v9H4z'],
            ['download', translate('Download'), 'M12 4v11m-5-5 5 5 5-5M5 20h14'],
            ['rename', translate('Rename'), 'm5 19 1-4L16 5l3 3L9 18zM14 7l3 3'],
            ['delete', translate('Delete'), 'M5 7h14M10 7V4h4v3m-7 0 1 13h8l1-13'],
          ] as const
        ).map(([action, label, path]) => (
          <button key={action} type="button" className="library-action" aria-label={label} title={label} onClick={() => onAction(action)}>
            <svg viewBox="0 0 24 24" width="16" height="16" aria-hidden="true">
              <path d={path} fill="none" stroke="currentColor" strokeWidth="1.6" strokeLinecap="round" strokeLinejoin="round" />
            </svg>
          </button>
        ))}
      </div>
    </li>
  );
}

export function WorldCard({ world, isGift, onAction }: CardProps & { world: LibraryWorld; isGift: boolean }) {
  const worked = lastWorkedOn(world);
  const sent = world.gift ? giftSent(world.gift) : NaN;
  return (
    <Card kind={isGift ? 'library-gift' : 'library-world'} id={world.native} className={isGift ? 'library-gift' : ''} onAction={onAction}>
      <button type="button" className="library-card-main" aria-label={world.name} title={worldTooltip(world, isGift)} onClick={() => onAction('open')}>
        <span className="library-thumb">
          <PreviewImage file={world.previewFile} version={world.modified} className="library-thumb-image" />
          {isGift && (
            <span className="library-for-you">
              <span className="library-for-you-dot" />
              {translate('For you')}
            </span>
          )}
        </span>
        <span className="library-card-name">{world.name}</span>
        {isGift && world.gift ? (
          <>
            <span className="library-card-line">{giftLine(world.gift, Number.isFinite(sent) ? cardDate(sent) : undefined)}</span>
            {world.gift.message && <span className="library-card-message">{world.gift.message}</span>}
          </>
        ) : world.gift ? (
          <span className="library-card-line">{translate('A gift from {{name}}', { name: world.gift.from })}</span>
        ) : (
          worked !== undefined && <span className="library-card-line">{cardDate(worked)}</span>
        )}
      </button>
    </Card>
  );
}

export function ScreenshotCard({ shot, onAction }: CardProps & { shot: ScreenshotRecord }) {
  const thumb = useObjectUrl(shot.thumb);
  const time = mediaTime(shot.takenAt);
  const label = shot.name ? translate('Open screenshot {{name}}', { name: shot.name }) : translate('Open screenshot from {{time}}', { time });
  return (
    <Card kind="library-screenshot" id={shot.id} className="" onAction={onAction}>
      <button
        type="button"
        className="library-card-main"
        aria-label={label}
        title={[itemName({ kind: 'screenshot', record: shot }), time].join('\n')}
        onClick={() => onAction('open')}
      >
        <span className="library-thumb">{thumb && <img src={thumb} alt="" draggable={false} />}</span>
        {shot.name && <span className="library-card-name">{shot.name}</span>}
        <span className="library-card-line">{cardDate(shot.takenAt)}</span>
      </button>
    </Card>
  );
}

export function VideoCard({ video, onAction }: CardProps & { video: VideoRecord }) {
  const thumb = useObjectUrl(video.thumb);
  const time = mediaTime(video.takenAt);
  const label = video.name ? translate('Play video {{name}}', { name: video.name }) : translate('Play video from {{time}}', { time });
  return (
    <Card kind="library-video" id={video.id} className="" onAction={onAction}>
      <button type="button" className="library-card-main" aria-label={label} title={[itemName({ kind: 'video', record: video }), time].join('\n')} onClick={() => onAction('open')}>
        <span className="library-thumb">
          {thumb && <img src={thumb} alt="" draggable={false} />}
          <span className="library-play" aria-hidden="true">
            <svg viewBox="0 0 24 24" width="14" height="14">
              <path d="M8 5v14l11-7z" fill="currentColor" />
            </svg>
          </span>
          <span className="library-length">{videoLengthText(video.durationMs)}</span>
        </span>
        {video.name && <span className="library-card-name">{video.name}</span>}
        <span className="library-card-line">{cardDate(video.takenAt)}</span>
      </button>
    </Card>
  );
}

/** The card of any item. */
export function ItemCard({ item, isGift, onAction }: CardProps & { item: LibraryItem; isGift?: boolean }) {
  if (item.kind === 'world') return <WorldCard world={item.record} isGift={isGift ?? false} onAction={onAction} />;
  if (item.kind === 'screenshot') return <ScreenshotCard shot={item.record} onAction={onAction} />;
  return <VideoCard video={item.record} onAction={onAction} />;
}
