/** The words a gift carries. */
export interface GiftInscription {
  /** user names matching `userNamePattern` */
  readonly from: string;
  readonly to: string;
  /** a date text */
  readonly sentAt: string;
  /** not empty after trimming, at most 500 characters */
  readonly message: string;
}

/** A world's notes; each field only when valid. */
export interface WorldEnvelope {
  /** lower-case uuid */
  readonly id?: string;
  /** date texts */
  readonly created?: string;
  readonly saved?: string;
  /** IANA zone the world was begun in */
  readonly zone?: string;
  /** ms of painting */
  readonly worked?: number;
  /** JPEG data URL */
  readonly preview?: string;
  readonly gift?: GiftInscription;
}
