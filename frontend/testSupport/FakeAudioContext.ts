// An audio context that only records what is asked of it, so sound code runs in Node tests.

export interface ParamEvent {
  readonly type: 'set' | 'linear' | 'exponential' | 'target' | 'cancel';
  readonly value: number;
  readonly time: number;
}

export class FakeParam {
  readonly events: ParamEvent[] = [];
  constructor(public value: number) {}
  setValueAtTime(value: number, time: number) {
    this.check(value, time);
    this.events.push({ type: 'set', value, time });
    return this;
  }
  linearRampToValueAtTime(value: number, time: number) {
    this.check(value, time);
    this.events.push({ type: 'linear', value, time });
    return this;
  }
  exponentialRampToValueAtTime(value: number, time: number) {
    this.check(value, time);
    if (value <= 0) throw new RangeError('exponential ramp to a value <= 0');
    this.events.push({ type: 'exponential', value, time });
    return this;
  }
  setTargetAtTime(value: number, time: number, constant: number) {
    this.check(value, time);
    this.events.push({ type: 'target', value, time: time + constant });
    return this;
  }
  cancelScheduledValues(time: number) {
    this.events.push({ type: 'cancel', value: Number.NaN, time });
    return this;
  }
  private check(value: number, time: number) {
    if (!Number.isFinite(value) || !Number.isFinite(time)) throw new TypeError('non-finite audio value');
  }
}

export class FakeNode {
  readonly outputs: FakeNode[] = [];
  disconnected = false;
  started: number | undefined;
  stopped: number | undefined;
  type = '';
  buffer: FakeBuffer | null = null;
  constructor(
    readonly context: FakeAudioContext,
    readonly kind: string,
    readonly params: Record<string, FakeParam> = {},
  ) {
    context.nodes.push(this);
    Object.assign(this, params);
  }
  connect(node: FakeNode) {
    this.outputs.push(node);
    return node;
  }
  disconnect() {
    this.disconnected = true;
    this.outputs.length = 0;
  }
  start(time = 0) {
    this.started = time;
  }
  stop(time = 0) {
    this.stopped = time;
  }
  param(name: string): FakeParam {
    return this.params[name]!;
  }
}

export class FakeBuffer {
  readonly channels: Float32Array[];
  constructor(
    readonly numberOfChannels: number,
    readonly length: number,
    readonly sampleRate: number,
  ) {
    this.channels = Array.from({ length: numberOfChannels }, () => new Float32Array(length));
  }
  getChannelData(channel: number): Float32Array {
    return this.channels[channel]!;
  }
}

export class FakeAudioContext {
  readonly nodes: FakeNode[] = [];
  readonly sampleRate = 8000;
  currentTime = 0;
  state: AudioContextState = 'suspended';
  closed = false;
  readonly destination: FakeNode;

  constructor() {
    this.destination = new FakeNode(this, 'destination');
  }
  resume() {
    if (!this.closed) this.state = 'running';
    return Promise.resolve();
  }
  suspend() {
    if (!this.closed) this.state = 'suspended';
    return Promise.resolve();
  }
  close() {
    this.closed = true;
    this.state = 'closed';
    return Promise.resolve();
  }
  createGain() {
    return new FakeNode(this, 'gain', { gain: new FakeParam(1) });
  }
  createOscillator() {
    return new FakeNode(this, 'oscillator', { frequency: new FakeParam(440), detune: new FakeParam(0) });
  }
  createBiquadFilter() {
    return new FakeNode(this, 'filter', { frequency: new FakeParam(350), Q: new FakeParam(1) });
  }
  createStereoPanner() {
    return new FakeNode(this, 'panner', { pan: new FakeParam(0) });
  }
  createConvolver() {
    return new FakeNode(this, 'convolver');
  }
  createBufferSource() {
    return new FakeNode(this, 'source');
  }
  createDynamicsCompressor() {
    const p = (v: number) => new FakeParam(v);
    return new FakeNode(this, 'compressor', { threshold: p(-24), knee: p(30), ratio: p(12), attack: p(0.003), release: p(0.25) });
  }
  createBuffer(channels: number, length: number, sampleRate: number) {
    return new FakeBuffer(channels, length, sampleRate);
  }
  /** The nodes of a kind made since `from` (an index into `nodes`). */
  made(kind: string, from = 0): FakeNode[] {
    return this.nodes.slice(from).filter((n) => n.kind === kind);
  }
  /** Seen by sound code as the platform's context. */
  get asAudio(): AudioContext {
    return this as unknown as AudioContext;
  }
}
