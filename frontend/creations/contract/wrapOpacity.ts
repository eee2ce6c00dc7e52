import { AlphaFilter, Container } from 'pixi.js';
import { allowsOpacity } from '../../model/allowsOpacity';
import type { Stroke } from '../../model/Stroke';
import { strokeOpacity } from '../../model/strokeOpacity';
import type { CreationView, Environment, ViewFactory } from './CreationView';
import { cullReach, viewAnimates, viewRests } from './frameHints';

class OpacityView implements CreationView {
  readonly container = new Container();
  readonly finishTarget: Container;
  private readonly filter: AlphaFilter;

  constructor(
    private readonly inner: CreationView,
    opacity: number,
  ) {
    this.container.addChild(inner.container);
    this.filter = new AlphaFilter({ alpha: opacity, resolution: 'inherit', antialias: 'on' });
    this.container.filters = [this.filter];
    if (opacity === 0) this.container.alpha = 0;
    this.finishTarget = inner.finishTarget ?? inner.container;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    this.inner.update(strokeTime, worldTime, reducedMotion);
  }

  environment(env: Environment): void {
    this.inner.environment?.(env);
  }

  strokeLive(live: boolean): void {
    this.inner.strokeLive?.(live);
  }

  get reach(): number | undefined {
    return cullReach(this.inner);
  }

  resting(): boolean {
    return viewRests(this.inner);
  }

  animates(): boolean {
    return viewAnimates(this.inner);
  }

  destroy(): void {
    this.inner.destroy();
    this.container.filters = [];
    this.filter.destroy();
    this.container.destroy({ children: true });
  }
}

/** Shows the view that `makeView` makes for the stroke at the stroke's opacity. */
export function wrapOpacity(stroke: Stroke, makeView: ViewFactory): CreationView {
  const opacity = strokeOpacity(stroke);
  const inner = makeView(stroke);
  if (opacity === 1 || !allowsOpacity(stroke.material)) return inner;
  return new OpacityView(inner, opacity);
}
