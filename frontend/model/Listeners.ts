/** Functions told of one kind of change; each added one gets the function that removes it. */
export class Listeners {
  private readonly listeners = new Set<() => void>();

  add(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** Calls every listener added before this call, even one that an earlier listener removes. */
  notify(): void {
    for (const listener of [...this.listeners]) listener();
  }
}
