/** A state that turns on when its level reaches `on` and off when it falls below `off`. */
export class Hysteresis {
  state = false;

  constructor(
    private readonly on: number,
    private readonly off: number,
  ) {}

  update(level: number): boolean {
    if (level >= this.on) this.state = true;
    else if (level < this.off) this.state = false;
    return this.state;
  }
}
